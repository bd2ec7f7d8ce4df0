/*
 * Turns the frame's input events, in order, into calls on components. A raycast finds the
 * frontmost target, Hover works out who is entered and left along its chain of ancestors, and one
 * Gesture per button follows a press through drag, click and release. Presses, releases and
 * scrolls move the hover to their own position first, while moves feed only the gestures and the
 * hover catches up once after the last event. A callback may destroy or hide objects, so what is
 * kept across a Send is held by Handle and looked at again.
 */
#include "engine/ui/pointer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"
#include "engine/platform/input.h"
#include "engine/render/canvas.h"
#include "engine/scene/object.h"
#include "engine/scene/pointer_targets.h"
#include "engine/ui/modal.h"

namespace {

// Measured in the units of event positions. A move of exactly this length already starts a drag.
constexpr float kDragThreshold = 12;
constexpr double kMultiClickSeconds = 0.3;

// Both members have to name the same callback: `hook` selects the listeners, `method` is what they
// are then called with.
struct Callback {
    Hook hook;
    void (Component::*method)(const PointerEvent&);
};
constexpr Callback kEnter{Hook::OnPointerEnter, &Component::OnPointerEnter};
constexpr Callback kExit{Hook::OnPointerExit, &Component::OnPointerExit};
constexpr Callback kDown{Hook::OnPointerDown, &Component::OnPointerDown};
constexpr Callback kUp{Hook::OnPointerUp, &Component::OnPointerUp};
constexpr Callback kClick{Hook::OnPointerClick, &Component::OnPointerClick};
constexpr Callback kBeginDrag{Hook::OnBeginDrag, &Component::OnBeginDrag};
constexpr Callback kDrag{Hook::OnDrag, &Component::OnDrag};
constexpr Callback kEndDrag{Hook::OnEndDrag, &Component::OnEndDrag};
constexpr Callback kScroll{Hook::OnScroll, &Component::OnScroll};

// The object or its nearest ancestor that has one of the callbacks.
Object* NearestWith(Object* object, const auto&... callbacks) {
    const auto listens = [&](const auto& component) {
        return component->IsActive() && (component->Overrides(callbacks.hook) || ...);
    };
    while (object && std::ranges::none_of(object->Components(), listens)) object = object->Parent();
    return object;
}

// The listeners are chosen beforehand: a click that closes its panel still reaches the rest of them, and an object that
// was hidden under the pointer still hears it leave.
void Send(Object* object, const Callback& callback, const PointerEvent& event) {
    if (!object) return;
    std::vector<Handle<Component>> listeners;
    for (const auto& component : object->Components()) {
        if (component->IsEnabled() && component->Overrides(callback.hook)) listeners.emplace_back(*component);
    }
    for (const Handle<Component>& listener : listeners) {
        // Checked just before its own call, because an earlier listener may have destroyed this
        // one.
        if (listener) Log::Guarded([&] { (*listener.*callback.method)(event); });
    }
}

Object* IfActive(Object* object) {
    return object && object->IsActive() ? object : nullptr;
}

// Walks from the object itself up to the root. One enabled group without the permission is enough
// to forbid, and no group nearer to the object can grant it again.
bool GroupsAllow(const Object& object, bool CanvasGroup::*permission) {
    for (const Object* above = &object; above; above = above->Parent()) {
        const CanvasGroup* group = above->Get<CanvasGroup>();
        if (group && group->IsEnabled() && !(group->*permission)) return false;
    }
    return true;
}

// Solves for the position in the object's own axes with cross products, then expresses it as a
// share of the size. With origin (100, 50), axes (2, 0) and (0, 2), size (40, 20) and a centred
// pivot, the position (120, 60) has the offset (20, 10), the local point (10, 5) and the share
// (0.75, 0.75), which is inside.
bool Covers(const Object& object, Vec2 position) {
    const Affine& toWorld = object.ToWorld();
    const Vec2 offset = position - toWorld.origin;
    const Vec2 local =
        Vec2{Cross(offset, toWorld.yAxis), Cross(toWorld.xAxis, offset)} / Cross(toWorld.xAxis, toWorld.yAxis);
    const Vec2 share = local / object.Size() + object.Pivot();
    // A collapsed or empty rectangle gives infinities or not-a-number, which lie outside.
    return Rect{{0, 0}, {1, 1}}.Contains(share);
}

// Among the objects inside `root`, if one is given.
Object* FrontmostAt(Vec2 position, const Object* root) {
    if (!kWorldView.Contains(position)) return nullptr;
    Object* front = nullptr;
    for (const auto& [object, claims] : PointerTargets::All()) {
        if (!Covers(*object, position) || (front && !IsDrawnInFrontOf(*object, *front))) continue;
        if (root && !object->IsInside(*root)) continue;
        // A candidate that is refused here leaves `front` as it was, so an object behind it can
        // still be found.
        if (GroupsAllow(*object, &CanvasGroup::blocksRaycasts) && !IsClippedAt(*object, position)) front = object;
    }
    return front;
}

// The objects that the pointer is in: the one it is over and its ancestors.
class Hover {
public:
    // Ancestors common to both chains hear nothing: going from one button to another in the same
    // panel sends an exit to the first and an enter to the second, but neither to the panel. Exits
    // come before enters, and both run from the innermost object outwards.
    void MoveTo(Object* target, const PointerEvent& event) {
        if (IsOver(target)) return;
        std::vector<Handle<Object>> entered;
        for (Object* object = target; object; object = object->Parent()) entered.emplace_back(object);
        // The new chain is in place before the first callback runs, and the loops below work on
        // local lists.
        const std::vector<Handle<Object>> left = std::exchange(chain_, entered);
        for (const Handle<Object>& object : left) {
            if (!Has(entered, object)) Send(object, kExit, event);
        }
        for (const Handle<Object>& object : entered) {
            if (!Has(left, object)) Send(object, kEnter, event);
        }
    }

private:
    static bool Has(const std::vector<Handle<Object>>& chain, const Object* object) {
        return std::ranges::find(chain, object, &Handle<Object>::Get) != chain.end();
    }

    // No target matches only an empty chain, so when the hovered object is gone its ancestors
    // still get their exits.
    bool IsOver(const Object* target) const { return target ? !chain_.empty() && chain_[0] == target : chain_.empty(); }

    std::vector<Handle<Object>> chain_;
};

// One button, from its press to its release.
class Gesture {
public:
    // The press and the drag may belong to different objects. With a toggle inside a scroll view,
    // the toggle is pressed while the view stands by for a drag.
    void Press(Object* target, PointerEvent event) {
        CountClick(NearestWith(target, kClick));
        event.clickCount = clickCount_;
        pressed_ = NearestWith(target, kDown, kUp, kClick);
        dragged_ = NearestWith(target, kBeginDrag, kDrag, kEndDrag);
        position_ = event.position;
        isDragging_ = false;
        Send(pressed_, kDown, event);
    }

    void Move(PointerEvent event) {
        if (!IfActive(dragged_)) return;
        event.delta = event.position - position_;
        // Until the threshold is passed `position_` stays at the press, so no distance is lost:
        // moves of 5 and then 8 in one direction give a first drag event with a delta of 13.
        if (!isDragging_ && Length(event.delta) < kDragThreshold) return;
        position_ = event.position;
        if (!isDragging_) BeginDrag(event);
        // Asked again, since the callbacks of BeginDrag may have hidden the object.
        Send(IfActive(dragged_), kDrag, event);
    }

    // The members are emptied before any callback runs, and the order is up, click, end of drag.
    // `target` is a handle because the up callbacks may destroy it.
    void Release(Handle<Object> target, PointerEvent event) {
        event.clickCount = clickCount_;
        const Handle<Object> dragged = std::exchange(dragged_, {});
        const Handle<Object> clicked = std::exchange(clickable_, {});
        Send(std::exchange(pressed_, {}), kUp, event);
        // A click needs the release to land on the same clickable as the press. After a drag
        // `clicked` is empty, and Send ignores that.
        if (NearestWith(target, kClick) == clicked) Send(clicked, kClick, event);
        // Sent without IfActive, so an object that was hidden in mid-drag still learns that the
        // drag is over.
        if (std::exchange(isDragging_, false)) Send(dragged, kEndDrag, event);
    }

private:
    // Each press is compared with the one before it, not with the first: presses at 0, 0.2 and 0.4
    // seconds count 1, 2 and 3.
    void CountClick(Object* clickable) {
        const bool isRepeat = clickable && clickable == lastClickable_ && Time::now - pressedAt_ < kMultiClickSeconds;
        clickCount_ = isRepeat ? clickCount_ + 1 : 1;
        clickable_ = lastClickable_ = clickable;
        pressedAt_ = Time::now;
    }

    // A drag takes the press away from whatever else had it.
    void BeginDrag(const PointerEvent& event) {
        isDragging_ = true;
        // Forgetting `lastClickable_` too makes the next press count from one again.
        clickable_ = lastClickable_ = nullptr;
        // Emptied here so that Release does not send a second up. An object that has both the
        // press and the drag, such as a slider, keeps its press until the release.
        if (pressed_.Get() != dragged_.Get()) Send(std::exchange(pressed_, {}), kUp, event);
        Send(dragged_, kBeginDrag, event);
    }

    Handle<Object> pressed_;
    Handle<Object> clickable_;
    Handle<Object> dragged_;
    Vec2 position_{0, 0};  // of the press, then of the last drag event
    bool isDragging_ = false;

    Handle<Object> lastClickable_;
    double pressedAt_ = 0;
    int clickCount_ = 0;
};

constexpr std::array kButtons{PointerButton::Left, PointerButton::Right, PointerButton::Middle};

SceneState<Hover> hover;
SceneState<std::array<Gesture, kButtons.size()>> gestures;

Gesture& GestureOf(PointerButton button) {
    // The enumerator is the index, so the values of the buttons have to stay below the size of
    // kButtons.
    return (*gestures)[static_cast<int>(button)];
}

// A finger comes from nowhere, so whatever it presses is entered first.
Object* HoverAt(const PointerEvent& event) {
    // Held by handle, because an enter or exit callback may destroy the target before it is
    // returned.
    const Handle<Object> target = Pointer::Raycast(event.position);
    hover->MoveTo(target, event);
    return target;
}

void Deliver(const Input::Event& input) {
    const PointerEvent event{.position = input.position, .button = input.button, .scroll = input.scroll};
    switch (input.kind) {
        case Input::Event::Kind::Move:
            for (PointerButton button : kButtons) GestureOf(button).Move({input.position, button});
            return;
        case Input::Event::Kind::Press: return GestureOf(input.button).Press(HoverAt(event), event);
        case Input::Event::Kind::Release: return GestureOf(input.button).Release(HoverAt(event), event);
        case Input::Event::Kind::Scroll: return Send(NearestWith(HoverAt(event), kScroll), kScroll, event);
    }
}

}  // namespace

void Pointer::Dispatch() {
    for (const Input::Event& input : Input::Events()) Deliver(input);
    // Runs even in a frame without events, since objects can move under a resting pointer. Without
    // a pointer, everything still hovered is left.
    hover->MoveTo(Input::HasPointer() ? Raycast(Input::Position()) : nullptr, {Input::Position()});
}

Object* Pointer::Raycast(Vec2 position) {
    const Modal* dialog = Modal::Top();
    if (!dialog) return FrontmostAt(position, nullptr);
    Object* inside = FrontmostAt(position, &dialog->Owner());
    // A point in the view that misses the dialog's contents hits the dialog's owner, so nothing
    // behind it is reached.
    return inside || !kWorldView.Contains(position) ? inside : &dialog->Owner();
}

Object* Pointer::RaycastWithin(const Object& root, Vec2 position) {
    return FrontmostAt(position, &root);
}

bool Pointer::GroupsAllowInteraction(const Object& object) {
    return GroupsAllow(object, &CanvasGroup::interactable);
}
