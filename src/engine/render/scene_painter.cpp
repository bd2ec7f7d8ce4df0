#include "engine/render/scene_painter.h"

#include <glm/common.hpp>

#include <utility>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/object.h"

namespace {

void Prefetch(const void* address, int bytes) {
    constexpr int kCacheLine = 64;
    for (int offset = 0; offset < bytes; offset += kCacheLine)
        __builtin_prefetch(static_cast<const char*>(address) + offset);
}

// Among thousands of pooled objects the walk would wait for memory at every step. So each sibling is fetched in two
// stages while those before it are drawn: the object, and then, once it has had time to arrive, what it leads to. A
// sibling with nothing to draw is passed in a few dozen nanoseconds, so the stages lie a few siblings apart; looking
// down to the children's children took more time in asking than it saved in waiting.
void PrefetchAfter(const std::vector<Object*>& siblings, std::size_t index) {
    constexpr std::size_t kObjectAhead = 4;
    constexpr std::size_t kContentsAhead = 2;
    constexpr int kUsualComponentSize = 384;
    if (index + kObjectAhead < siblings.size()) Prefetch(siblings[index + kObjectAhead], sizeof(Object));
    if (index + kContentsAhead >= siblings.size()) return;
    const Object& next = *siblings[index + kContentsAhead];
    if (const Component* painted = next.FirstPainted()) Prefetch(painted, kUsualComponentSize);
    Prefetch(next.ShownChildren().data(), 1);
}

}  // namespace

void ScenePainter::Visit(const Object& object, Inherited inherited) {
    ++list_.census.visits;
    const Object::Gliders glider{&object, inherited.gliders};
    if (object.Glides()) inherited.gliders = &glider;
    bool draws = false, clips = false;
    for (Component* component = object.FirstPainted(); component; component = component->NextPainted()) {
        if (!component->IsActive()) continue;
        switch (component->PaintingRole()) {
            case PaintRole::None: break;
            case PaintRole::Drawable: draws |= !static_cast<Drawable*>(component)->DrawsNothing(); break;
            case PaintRole::Group: inherited.tint.a *= static_cast<CanvasGroup&>(*component).alpha; break;
            case PaintRole::Tint: inherited.tint = inherited.tint * static_cast<SubtreeTint&>(*component).Tint(); break;
            case PaintRole::Clip: clips = true; break;
            case PaintRole::Bounds:
                if (!static_cast<PaintBounds&>(*component).WorldArea().Overlaps(inherited.clip)) return;
                break;
            case PaintRole::Canvas:
                const auto& canvas = static_cast<Canvas&>(*component);
                inherited.canvasDepth = DepthOfNewCanvas(canvas.layer, canvas.order);
                inherited.clip = view_;
        }
    }
    if (inherited.tint.a <= 0) return;

    if (draws) DrawOwn(object, inherited);  // most objects have nothing to draw
    if (clips) {
        const Rect rect = object.WorldRect();
        if (!rect.Overlaps(view_)) return;  // a parked window, however much it holds, costs nothing
        inherited.clip = {glm::max(inherited.clip.min, rect.min), glm::min(inherited.clip.max, rect.max)};
    }
    // Only those children that have something to draw, or lead to it.
    const std::vector<Object*>& children = object.ShownChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        PrefetchAfter(children, i);
        Visit(*children[i], inherited);
    }
}

// The drawables are those that the visit found, the same when they are met again: a drawable changes nothing of
// the others in drawing.
void ScenePainter::DrawOwn(const Object& object, const Inherited& inherited) {
    // The same for all of an object's drawables, which set nothing of the kind themselves.
    list_.SetInherited(inherited.tint, inherited.clip);
    const Object::DrawnHere here(object, inherited.gliders);
    for (Component* component = object.FirstPainted(); component; component = component->NextPainted()) {
        if (!component->IsActive() || component->PaintingRole() != PaintRole::Drawable) continue;
        auto* drawable = static_cast<Drawable*>(component);
        if (drawable->DrawsNothing()) continue;
        const std::uint64_t depth =
            inherited.canvasDepth ? inherited.canvasDepth : DepthOf(drawable->layer, drawable->order);
        const DrawList::Mark mark = list_.Here();
        Draw(*drawable, depth, sequence_);
        if (list_.HasMetGapsSince(mark)) {
            list_.TakeBack(mark);
            retries_.push_back({drawable, inherited.tint, inherited.clip, depth, sequence_});
        }
        ++sequence_;
    }
}

void ScenePainter::Paint(const Object& root) {
    const Object::ShownHold hold;
    Visit(root, {.tint = kWhite, .clip = view_, .gliders = GlidersAbove(root)});
}

// The walk finds the gliders below where it starts, usually the top of the scene.
const Object::Gliders* ScenePainter::GlidersAbove(const Object& root) {
    gliders_.clear();
    for (const Object* above = root.Parent(); above; above = above->Parent()) {
        if (above->Glides()) gliders_.push_back({above, nullptr});
    }
    for (std::size_t i = 0; i + 1 < gliders_.size(); ++i) gliders_[i].further = &gliders_[i + 1];
    return gliders_.empty() ? nullptr : gliders_.data();
}

void ScenePainter::Redraw() {
    const Object::ShownHold hold;
    for (const Retry& retry : std::exchange(retries_, {})) {
        list_.StartApart();
        list_.SetInherited(retry.tint, retry.clip);
        Draw(*retry.drawable, retry.depth, retry.sequence);
    }
}

inline void ScenePainter::Draw(Drawable& drawable, std::uint64_t depth, std::uint32_t sequence) {
    list_.SetDepth(depth, sequence);
    Log::Guarded([&] { drawable.Draw(list_); });
}

// Sorts by layer, then by order, then by place in the hierarchy.
std::uint64_t ScenePainter::DepthOf(DrawLayer layer, int order) const {
    const std::uint64_t unsignedOrder = static_cast<std::uint32_t>(order) ^ 0x80000000u;
    return static_cast<std::uint64_t>(layer) << 56 | unsignedOrder << 24 | place_;
}

std::uint64_t ScenePainter::DepthOfNewCanvas(DrawLayer layer, int order) {
    place_ += 2;
    return DepthOf(layer, order) - 1;
}
