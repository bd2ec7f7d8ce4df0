/*
 * Plays the game as a pointer does, at a limited speed and with frames run along the way, so that
 * each action costs game time. Press looks for a control by the call it makes, brings it into view
 * by scrolling or dragging, and clicks it; Insist repeats that until it works. `position_` is
 * where the hand believes the pointer to be, and each movement starts from it.
 */
#include "playtest/hand.h"

#include <stdexcept>

#include <fmt/ranges.h>

#include "engine/render/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"
#include "support/headless_game.h"

namespace {

constexpr float kStepPerFrame = 1500 * HeadlessGame::kFrameSeconds;
constexpr double kClickSeconds = 0.3;
constexpr double kGestureSeconds = 0.2;
constexpr int kMostGestures = 20;
constexpr int kPatienceSeconds = 120;
constexpr float kDragShareOfView = 0.4f;

void Collect(Object& object, std::vector<PlacedControl>& found) {
    // An inactive object hides everything below it, so its children are not visited.
    if (!object.IsActive()) return;
    for (const auto& component : object.Components()) {
        const auto* control = dynamic_cast<const Control*>(component.get());
        if (control && component->IsActive()) found.push_back({control->DescribeCall(), &object});
    }
    for (Object* child : object.Children()) Collect(*child, found);
}

bool IsInReach(const Object& control) {
    const Vec2 center = control.WorldRect().Center();
    const Object* hit = kWorldView.Contains(center) ? Pointer::Raycast(center) : nullptr;
    // The topmost hit must belong to the control; one that is covered by something else is out of
    // reach.
    return hit && hit->IsInside(control);
}

}  // namespace

std::vector<PlacedControl> ActiveControls() {
    std::vector<PlacedControl> found;
    Collect(Scene::Current().Root(), found);
    return found;
}

bool Hand::StepTowards(Vec2 target) {
    const bool arrives = Distance(position_, target) <= kStepPerFrame;
    // The last step lands on the target exactly, so the hand cannot overshoot and circle, and
    // Normalized is not given a zero vector.
    position_ = arrives ? target : position_ + Normalized(target - position_) * kStepPerFrame;
    game_.Point(position_);
    game_.RunFrames(1);
    return arrives;
}

void Hand::MoveTo(Vec2 target) {
    while (!StepTowards(target)) {
    }
}

void Hand::Click(Vec2 target) {
    MoveTo(target);
    game_.Click(target);
    Pause(kClickSeconds);
}

void Hand::Pause(double seconds) {
    game_.Wait(seconds);
}

bool Hand::Press(std::string_view handler, const std::vector<std::string>& arguments) {
    // Handles, not pointers: bringing one match into view runs frames, in which another may be
    // destroyed. The loop below skips those.
    std::vector<Handle<Object>> matches;
    for (const auto& [call, object] : ActiveControls()) {
        if (call.isEnabled && call.handler == handler && call.arguments == arguments) matches.push_back(object);
    }
    // Controls already in reach are tried first, which saves needless scrolling; among equals the
    // order of the scene remains.
    std::ranges::stable_partition(matches, [](const Handle<Object>& match) { return IsInReach(*match); });
    for (const Handle<Object>& match : matches) {
        if (!match || !BringIntoView(*match)) continue;
        Click(match->WorldRect().Center());
        return true;
    }
    return false;
}

void Hand::Insist(std::string_view handler, const std::vector<std::string>& arguments) {
    // Counts attempts, a second's pause after each; the movements of Press come on top.
    for (int second = 0; second < kPatienceSeconds; ++second) {
        if (Press(handler, arguments)) return;
        Pause(1);
    }
    throw std::runtime_error(
        fmt::format("The player is stuck: {}({}) is out of reach", handler, fmt::join(arguments, ", ")));
}

bool Hand::BringIntoView(const Object& control) {
    const auto* clip = control.GetInParents<ClipRect>();
    // Without a ClipRect around it the control cannot be moved, and only the test at the end
    // counts.
    for (int gesture = 0; clip && gesture < kMostGestures && !IsInReach(control); ++gesture) {
        const Rect view = clip->Owner().WorldRect();
        // The gestures start from around the middle of the view, so that must be on the screen.
        if (!kWorldView.Contains(view.Center())) return false;
        if (control.GetInParents<ScrollView>())
            ScrollTowards(control.WorldRect().Center(), view);
        else
            PanTowards(control.WorldRect().Center(), view);
        Pause(kGestureSeconds);
    }
    return IsInReach(control);
}

void Hand::ScrollTowards(Vec2 target, const Rect& view) {
    MoveTo(view.Center());
    game_.Scroll(target.y > view.Center().y ? 1 : -1);
}

void Hand::PanTowards(Vec2 target, const Rect& view) {
    // The drag runs from `half` on one side of the centre to `half` on the other, twice its
    // length. In a view 600 wide, a target 300 to the right gives 150 and is dragged the full 300;
    // one 1000 to the right is held to 240, so it moves 480 and needs another gesture.
    const Vec2 halfWay = (target - view.Center()) * 0.5f;
    const Vec2 limit = view.Size() * kDragShareOfView;
    const Vec2 half{std::clamp(halfWay.x, -limit.x, limit.x), std::clamp(halfWay.y, -limit.y, limit.y)};
    MoveTo(view.Center() + half);
    game_.Drag(position_, view.Center() - half);
    // The drag moved the pointer without StepTowards, so the new place is noted here.
    position_ = view.Center() - half;
}
