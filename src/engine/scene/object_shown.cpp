#include <algorithm>

#include "engine/core/scene_state.h"
#include "engine/scene/object.h"

namespace {

struct Hold {
    int depth = 0;
    std::vector<Object*> waiting;  // each once, and alive until the hold ends: the walk destroys nothing
};
SceneState<Hold> hold;

}  // namespace

Object::ShownHold::ShownHold() {
    ++hold->depth;
}

Object::ShownHold::~ShownHold() {
    if (--hold->depth > 0) return;
    for (std::size_t i = 0; i < hold->waiting.size(); ++i) {
        Object& object = *hold->waiting[i];
        object.isShownPending_ = false;
        object.RefreshShown();
    }
    hold->waiting.clear();
}

// Stops at the first object whose place was right already, above which nothing changes.
void Object::RefreshShown() {
    if (hold->depth > 0) {
        if (!std::exchange(isShownPending_, true)) hold->waiting.push_back(this);
        return;
    }
    for (Object* at = this; at->parent_; at = at->parent_) {
        const bool oughtToBeShown = at->OughtToBeShown();
        if (std::exchange(at->isShown_, oughtToBeShown) == oughtToBeShown) return;
        oughtToBeShown ? at->parent_->InsertShown(*at) : at->parent_->EraseShown(*at);
    }
}

bool Object::OughtToBeShown() const {
    return isActiveSelf_ && !isDestroyed_ && (!shown_.empty() || HasOwnShow());
}

// A tint, a fade or a clip with nothing below it to draw changes nothing; a canvas, even an empty one, moves the places
// of those drawn after it.
bool Object::HasOwnShow() const {
    for (const Component* component = firstPainted_; component; component = component->NextPainted()) {
        if (!component->IsEnabled()) continue;
        const PaintRole role = component->PaintingRole();
        if (role == PaintRole::Canvas || (role == PaintRole::Drawable && !component->DrawsNothing())) return true;
    }
    return false;
}

// Most come last: newly adopted, or brought to the front.
void Object::InsertShown(Object& child) {
    if (shown_.empty() || shown_.back()->siblingKey_ < child.siblingKey_) return shown_.push_back(&child);
    const auto place =
        std::ranges::upper_bound(shown_, child.siblingKey_, {}, [](const Object* shown) { return shown->siblingKey_; });
    shown_.insert(place, &child);
}

void Object::EraseShown(Object& child) {
    shown_.erase(std::ranges::find(shown_, &child));
}

void Object::RenumberChildren() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->siblingKey_ = i;
}
