/*
 * Cuts a shaped text into lines, tries smaller sizes until they fit the rectangle, aligns the
 * block and gives each character its pen. Lengths stay in ems up to the last moment, so a try at
 * another size only changes how many ems a line may hold, and then wraps afresh. MeasureText takes
 * the same path through Wrap but never shrinks, so its answer is for the style's full size.
 */
#include "engine/text/text_layout.h"

#include <limits>

#include "engine/text/shaped_text.h"
#include "engine/text/utf8.h"

namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr float kDefaultMinShare = 0.6f;
// Whole units, so that shrunk labels share their glyph pictures.
constexpr float kShrinkStep = 1;
// In units: a rectangle that was given a text's own size must hold it, however the sums were rounded.
constexpr float kTolerance = 0.05f;
// In ems.
constexpr float kLineHeight = 1.1f;
constexpr float kLinePitch = 1.3f;

// Lengths are in ems of the label.
struct Line {
    int first = 0;
    int end = 0;
    float width = 0;   // without the spaces at its end
    float scale = 0;   // of its largest character
    float middle = 0;  // down from the top of the text
};

// One attempt at a given size; ShrinkToFit keeps the last one it made.
struct Wrapping {
    float size = 0;
    std::vector<Line> lines;
    Vec2 extent{0, 0};  // in units
    bool hasBrokenWord = false;

    // A word cut in two counts as not fitting even when the extent does, so shrinking goes on
    // until words are whole or the smallest size is reached.
    bool FitsIn(Vec2 room) const {
        return !hasBrokenWord && extent.x <= room.x + kTolerance && extent.y <= room.y + kTolerance;
    }
};

// A line takes at least one character, and spaces may hang over its end.
int FindLineEnd(const ShapedText& text, int first, float maxWidth) {
    // Equal to `first` as long as no break has been passed. With advances of 1, a limit of 4 and a
    // break allowed after the space, "ab cd" overflows at the d and ends at 3, after the space.
    int lastChance = first;
    float width = 0;
    for (int i = first; i < text.Count(); ++i) {
        width += text.advances[i];
        // Without `i > first` a single wide character would give an empty line, and Wrap would
        // never move on.
        const bool overflows = width > maxWidth && i > first && !IsWhiteSpace(text.characters[i].code);
        if (overflows) return lastChance > first ? lastChance : i;
        if (text.breaks[i] == LineBreak::Forced) return i + 1;
        if (text.breaks[i] == LineBreak::Allowed) lastChance = i + 1;
    }
    return text.Count();
}

Line MeasureLine(const ShapedText& text, int first, int end) {
    Line line{first, end};
    float pen = 0;
    for (int i = first; i < end; ++i) {
        pen += text.advances[i];
        if (IsWhiteSpace(text.characters[i].code)) continue;
        line.width = pen;
        line.scale = std::max(line.scale, text.characters[i].scale);
    }
    // A line of nothing but spaces still needs a height, so it takes the scale of its first
    // character.
    if (line.scale == 0) line.scale = text.characters[first].scale;
    return line;
}

// Two lines of scale 1 at spacing 1 have their middles at 0.55 and 1.85 ems and are 2.4 ems high,
// which is 48 units at size 20.
void AddLine(Wrapping& wrapping, Line line, float lineSpacing) {
    line.middle = kLineHeight * line.scale / 2;
    if (!wrapping.lines.empty()) {
        const Line& above = wrapping.lines.back();
        line.middle = above.middle + kLinePitch * lineSpacing * (above.scale + line.scale) / 2;
    }
    wrapping.extent.x = std::max(wrapping.extent.x, line.width * wrapping.size);
    wrapping.extent.y = (line.middle + kLineHeight * line.scale / 2) * wrapping.size;
    wrapping.lines.push_back(line);
}

Wrapping Wrap(const ShapedText& text, const TextStyle& style, float size, float width) {
    // Half the tolerance of FitsIn, so that a line accepted here is not refused there over
    // rounding.
    const float maxWidth = style.wrap ? (width + kTolerance / 2) / size : kUnbounded;
    Wrapping wrapping{size};
    for (int first = 0, end = 0; first < text.Count(); first = end) {
        end = FindLineEnd(text, first, maxWidth);
        // The end of the text is no cut, whatever break its last character carries.
        wrapping.hasBrokenWord |= end < text.Count() && text.breaks[end - 1] == LineBreak::Never;
        AddLine(wrapping, MeasureLine(text, first, end), style.lineSpacing);
    }
    return wrapping;
}

Wrapping ShrinkToFit(const ShapedText& text, const TextStyle& style, Vec2 room) {
    // At least one step, since Wrap divides by the size. A size of 22 with no minimum given is
    // tried at 22, 21 and so on to 14, then at 13.2.
    const float minSize = std::max(style.minSize.value_or(style.size * kDefaultMinShare), kShrinkStep);
    Wrapping wrapping = Wrap(text, style, style.size, room.x);
    while (!wrapping.FitsIn(room) && wrapping.size > minSize) {
        wrapping = Wrap(text, style, std::max(wrapping.size - kShrinkStep, minSize), room.x);
    }
    return wrapping;
}

float RoomAlong(float side) {
    return side > 0 ? side : kUnbounded;
}

// The share of the spare room that lies before the text.
float ShareBefore(auto align) {
    return static_cast<float>(align) / 2;
}

// Heights run upwards, hence the flipped vertical share. A text larger than its rectangle has
// negative spare room and spills over: on both sides when centred, on the far side when aligned
// left.
Rect Align(Vec2 extent, const TextStyle& style, const Rect& rect) {
    const Vec2 share{ShareBefore(style.align), 1 - ShareBefore(style.verticalAlign)};
    const Vec2 min = rect.min + (rect.Size() - extent) * share;
    return {min, min + extent};
}

}  // namespace

TextLayout::TextLayout(const ShapedText& text, const TextStyle& style, const Rect& rect) {
    const Vec2 room{RoomAlong(rect.Size().x), RoomAlong(rect.Size().y)};
    const Wrapping wrapping = ShrinkToFit(text, style, room);
    size = wrapping.size;
    fits = wrapping.FitsIn(room);
    bounds = Align(wrapping.extent, style, rect);

    pens.reserve(text.characters.size());
    for (const Line& line : wrapping.lines) {
        Vec2 pen{bounds.min.x + (wrapping.extent.x - line.width * size) * ShareBefore(style.align),
                 bounds.max.y - (line.middle + kLineMiddle * line.scale) * size};
        for (int i = line.first; i < line.end; ++i) {
            // Spaces get a pen too, and the lines follow each other without gaps, so pens are
            // indexed like the characters.
            pens.push_back(pen);
            pen.x += text.advances[i] * size;
        }
    }
}

Vec2 MeasureText(const ShapedText& text, const TextStyle& style, float width) {
    return Wrap(text, style, style.size, RoomAlong(width)).extent;
}
