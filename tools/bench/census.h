#pragma once

#include <string>

#include "bench/samples.h"
#include "engine/render/draw_list.h"

class Object;

// What frames of the busy run held and what their drawing met, as medians.
class Census {
public:
    // After a frame has been drawn: the managers' counts, the particles that the systems hold and the draw list's own.
    void Count(Object& root, const DrawList::Census& drawn);

    // A JSON object.
    std::string Json() const;

private:
    Samples monsters_, projectiles_, floaters_, particles_, particleSystems_, visits_;
};
