/*
 * Plays the game at random from one seeded generator. Act picks a deed from a weighted table, runs
 * it and then lets a random number of frames pass. Deeds aim either anywhere in the view or at a
 * control that can be reached at that moment. Places of clicked controls are kept, so that later
 * deeds can click there again whatever the screen shows by then.
 */
#include "support/monkey.h"

#include <map>

#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"

void Monkey::Act() {
    // A deed that is listed several times is done more often.
    static constexpr void (Monkey::*kDeeds[])() = {
        &Monkey::ClickControl,
        &Monkey::ClickControl,
        &Monkey::ClickControl,
        &Monkey::ClickControl,
        &Monkey::ClickControl,
        &Monkey::ClickControl,
        &Monkey::DoubleClick,
        &Monkey::ClickTwoInOneFrame,
        &Monkey::ClickWhereAControlWas,
        &Monkey::ClickAnywhere,
        &Monkey::ChangeAButton,
        &Monkey::Drag,
        &Monkey::Scroll,
        &Monkey::Hover,
        &Monkey::ChangeFocus,
        &Monkey::Stall,
    };
    // Six of the sixteen entries are plain clicks on a control, so these make up 6/16 of the
    // deeds.
    std::invoke(OneOf(kDeeds), this);
    Pause();
}

void Monkey::ClickControl() {
    game_.Click(clickedPlaces_.emplace_back(AControlsPlace()));
}

void Monkey::DoubleClick() {
    ClickControl();
    // From 0 to 9 frames, as the upper bound is excluded; OneOf relies on that too.
    game_.RunFrames(random_.Range(0, 10));
    game_.Click(clickedPlaces_.back());
}

void Monkey::ClickTwoInOneFrame() {
    // Both places are chosen before the first press, so the second control may be one that the
    // first click is about to close.
    for (const Vec2& place : {AControlsPlace(), AControlsPlace()}) {
        Input::MoveTo(place);
        Input::Press();
        Input::Release();
    }
    game_.RunFrames(1);
}

void Monkey::ClickWhereAControlWas() {
    game_.Click(OneOf(clickedPlaces_));
}

void Monkey::ClickAnywhere() {
    game_.Click(AnyPlace());
}

// A button that goes down here stays down through the deeds that follow.
void Monkey::ChangeAButton() {
    const auto button = Input::IsTouch() || random_.Value() < 0.5f ? PointerButton::Left : PointerButton::Right;
    // The same deed ends a press that an earlier one began.
    if (Input::IsDown(button)) return Input::Release(button);
    Input::MoveTo(AControlsPlace());
    Input::Press(button);
}

void Monkey::Drag() {
    const Vec2 from = random_.Value() < 0.5f ? AControlsPlace() : AnyPlace();
    // The end may lie outside the view, up to half as far out again.
    game_.Drag(from, AnyPlace() * 1.5f);
}

void Monkey::Scroll() {
    game_.Point(AnyPlace());
    game_.Scroll(random_.Range(-10.0f, 10.0f));
}

void Monkey::Hover() {
    game_.Point(AControlsPlace());
}

void Monkey::ChangeFocus() {
    const bool isInFront = random_.Value() < 0.5f;
    Application::NotifyFocus(isInFront);
    // With touch, losing the focus also pauses the application, and gaining it resumes.
    if (Input::IsTouch()) Application::NotifyPause(!isInFront);
}

// As on a machine that is busy with something else.
void Monkey::Stall() {
    for (int frames = random_.Range(1, 10); frames > 0; --frames) game_.GetScene().RunFrame(random_.Range(0.0f, 0.5f));
}

void Monkey::Pause() {
    constexpr int kFrames[] = {0, 0, 1, 2, 5, 10, 20, 40, 90};
    game_.RunFrames(OneOf(kFrames));
}

Vec2 Monkey::AnyPlace() {
    const Rect view = Screen::View();
    return {random_.Range(view.min.x, view.max.x), random_.Range(view.min.y, view.max.y)};
}

// Each handler has the same chance, or the tree's many nodes would get nearly every click.
Vec2 Monkey::AControlsPlace() {
    std::map<std::string, std::vector<Vec2>> byHandler;
    for (const auto& [call, rect] : ReachableControls()) byHandler[call.handler].push_back(rect.Center());
    if (byHandler.empty()) return AnyPlace();
    // With 200 places under one handler and one under another, the single place gets half of the
    // picks and each of the 200 gets 1/400.
    return OneOf(std::next(byHandler.begin(), random_.Range(0, static_cast<int>(byHandler.size())))->second);
}
