/*
 * Gives a ribbon's point its width and colour at a place along it.
 */
#include "engine/render/ribbon.h"

#include "engine/render/draw_list.h"
#include "engine/render/ramp.h"

StripPoint Ribbon::PointAt(Vec2 position, float along) const {
    return {position, width * SampleRamp(widthAlong, along, 1.0f), color * SampleRamp(colorAlong, along, kWhite)};
}
