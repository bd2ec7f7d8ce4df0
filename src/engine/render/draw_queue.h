#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"

// The scene's visible drawables from back to front, each with the tint and the clipping that it inherits.
class DrawQueue {
public:
    void Collect(const Object& root, const Rect& view);
    void Draw(DrawList& list) const;

private:
    enum class Role { None, Drawable, Canvas, Group, Tint, Clip };

    struct Inherited {
        Color tint;
        Rect clip;
        std::uint64_t canvasKey = 0;  // 0 outside any canvas
    };
    struct Entry {
        Drawable* drawable;
        Color tint;
        Rect clip;
    };

    void Visit(const Object& object, Inherited inherited);
    void Enqueue(std::size_t firstEntry, const Inherited& inherited);
    std::uint64_t NextKey(DrawLayer layer, int order);
    static Role RoleOf(const Component& component);

    Rect view_;
    std::uint32_t keyCount_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted_;  // keys, and indices of entries
};
