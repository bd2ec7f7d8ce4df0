/*
 * Walks the scene tree once in Collect, noting active drawables with the tint and clip they
 * inherit, and sorts them by a 64-bit key so that Draw can go from back to front. Inherited state
 * is passed down by value, so a change made for one subtree never reaches its siblings. Entries
 * hold bare pointers, so the drawables must outlive any Draw that uses them.
 */
#include "engine/render/draw_queue.h"

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/object.h"

void DrawQueue::Collect(const Object& root, const Rect& view) {
    view_ = view;
    keyCount_ = 0;
    entries_.clear();
    sorted_.clear();
    Visit(root, {kWhite, view});
    std::ranges::sort(sorted_);
}

void DrawQueue::Draw(DrawList& list) const {
    for (const auto& [key, index] : sorted_) {
        const Entry& entry = entries_[index];
        list.SetInherited(entry.tint, entry.clip);
        Log::Guarded([&] { entry.drawable->Draw(list); });
    }
}

void DrawQueue::Visit(const Object& object, Inherited inherited) {
    const std::size_t firstEntry = entries_.size();
    bool clips = false;
    for (const auto& component : object.Components()) {
        if (!component->IsActive()) continue;
        switch (RoleOf(*component)) {
            case Role::None: break;
            case Role::Drawable: entries_.push_back({static_cast<Drawable*>(component.get())}); break;
            case Role::Group: inherited.tint.a *= static_cast<CanvasGroup&>(*component).alpha; break;
            case Role::Tint: inherited.tint = inherited.tint * static_cast<SubtreeTint&>(*component).Tint(); break;
            case Role::Clip: clips = true; break;
            case Role::Canvas:
                const auto& canvas = static_cast<Canvas&>(*component);
                // Drawables inside share this one key, so the sort falls back on their entry
                // index, the order of the walk. A nested canvas takes its own key.
                inherited.canvasKey = NextKey(canvas.layer, canvas.order);
                inherited.clip = view_;
        }
    }
    if (inherited.tint.a <= 0) return entries_.resize(firstEntry);

    // Queued after the loop, so a tint or canvas counts wherever it stands among the components,
    // while a clip narrows only the children.
    Enqueue(firstEntry, inherited);
    if (clips) {
        const Rect rect = object.WorldRect();
        if (!rect.Overlaps(view_)) return;  // a parked window, however much it holds, costs nothing
        inherited.clip = {glm::max(inherited.clip.min, rect.min), glm::min(inherited.clip.max, rect.max)};
    }
    for (const Object* child : object.Children()) {
        if (child->IsActiveSelf()) Visit(*child, inherited);
    }
}

void DrawQueue::Enqueue(std::size_t firstEntry, const Inherited& inherited) {
    for (std::size_t i = firstEntry; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        entry.tint = inherited.tint;
        entry.clip = inherited.clip;
        const Drawable& drawable = *entry.drawable;
        sorted_.emplace_back(inherited.canvasKey ? inherited.canvasKey : NextKey(drawable.layer, drawable.order), i);
    }
}

// Sorts by layer, then by order, then by place in the hierarchy.
std::uint64_t DrawQueue::NextKey(DrawLayer layer, int order) {
    // Flipping the sign bit sorts negative orders first: -1 becomes 0x7FFFFFFF, 0 becomes
    // 0x80000000. The count below starts at 1, which keeps a canvas key from being 0, the mark of
    // no canvas.
    const std::uint64_t unsignedOrder = static_cast<std::uint32_t>(order) ^ 0x80000000u;
    return static_cast<std::uint64_t>(layer) << 56 | unsignedOrder << 24 | ++keyCount_;
}

// Remembered by type, because casting every component of every frame would cost more than drawing it.
DrawQueue::Role DrawQueue::RoleOf(const Component& component) {
    static std::array<std::pair<const std::type_info*, Role>, 1021> known;
    const std::type_info* type = &typeid(component);
    // Types that share a slot replace each other and are cast again, which costs time but gives no
    // wrong role.
    auto& [knownType, role] = known[reinterpret_cast<std::uintptr_t>(type) % known.size()];
    if (knownType != type) {
        knownType = type;
        role = dynamic_cast<const Drawable*>(&component)      ? Role::Drawable
               : dynamic_cast<const Canvas*>(&component)      ? Role::Canvas
               : dynamic_cast<const CanvasGroup*>(&component) ? Role::Group
               : dynamic_cast<const SubtreeTint*>(&component) ? Role::Tint
               : dynamic_cast<const ClipRect*>(&component)    ? Role::Clip
                                                              : Role::None;
    }
    return role;
}
