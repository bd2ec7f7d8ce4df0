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
        if ((at->shownSlot_ >= 0) == oughtToBeShown) return;
        oughtToBeShown ? at->parent_->InsertShown(*at) : at->parent_->EraseShown(*at);
    }
}

bool Object::OughtToBeShown() const {
    return isActiveSelf_ && !isDestroyed_ && (shown_.size() > shownGaps_ || HasOwnShow());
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

void Object::InsertShown(Object& child) {
    const bool staysInOrder = shownInOrder_ == shown_.size() &&
                              (shown_.empty() || (shown_.back() && shown_.back()->siblingKey_ < child.siblingKey_));
    child.shownSlot_ = static_cast<int>(shown_.size());
    shown_.push_back(&child);
    if (staysInOrder) ++shownInOrder_;
}

void Object::EraseShown(Object& child) {
    // A list that no painter tidies, as in a game without a window, is kept from filling up with gaps.
    constexpr std::uint32_t kFewGaps = 32;
    shown_[std::exchange(child.shownSlot_, -1)] = nullptr;
    if (++shownGaps_ > kFewGaps && shownGaps_ > shown_.size() / 2) CloseShownGaps();
}

// Those that joined since the last walk are put in their places among the rest in one pass.
void Object::TidyShown() const {
    if (shownGaps_ > 0) CloseShownGaps();
    if (shownInOrder_ == shown_.size()) return;
    const auto key = [](const Object* shown) { return shown->siblingKey_; };
    const auto joined = shown_.begin() + shownInOrder_;
    std::ranges::sort(joined, shown_.end(), {}, key);
    std::ranges::inplace_merge(shown_, joined, {}, key);
    shownInOrder_ = static_cast<std::uint32_t>(shown_.size());
    for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i]->shownSlot_ = static_cast<int>(i);
}

void Object::CloseShownGaps() const {
    std::size_t kept = 0;
    std::uint32_t inOrder = 0;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (!shown_[i]) continue;
        inOrder += i < shownInOrder_;
        shown_[i]->shownSlot_ = static_cast<int>(kept);
        shown_[kept++] = shown_[i];
    }
    shown_.resize(kept);
    shownGaps_ = 0;
    shownInOrder_ = inOrder;
}

void Object::RenumberChildren() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->siblingKey_ = i;
}
