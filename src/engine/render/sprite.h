#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

struct DataValue;
struct SpriteSource;

// The borders of a nine-slice, in units from the edges. They keep their size while the middle stretches.
struct SpriteSlice {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const SpriteSlice&) const = default;
};

// A picture of data/art/: "icons/sword" is icons/sword.svg, and "monsters/slime#body" is one group of that file, in the
// same place. Cheap to copy; its measures are known without a display.
class SpriteRef {
public:
    SpriteRef() = default;
    // Fails when there is no such file or group.
    explicit SpriteRef(std::string_view name);
    // Empty when there is no such file or group.
    static SpriteRef Find(std::string_view name);

    explicit operator bool() const { return source_; }
    bool operator==(const SpriteRef&) const = default;

    // An empty reference has no name and no size.
    const std::string& Name() const;
    const Rect& Bounds() const;  // the whole file's, around its origin, y up
    Vec2 Size() const { return Bounds().Size(); }
    const SpriteSlice& Slice() const;

    const SpriteSource* Source() const { return source_; }

private:
    const SpriteSource* source_ = nullptr;
};

void ReadData(DataValue data, SpriteRef& sprite);
