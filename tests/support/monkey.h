#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "support/headless_game.h"

// Does to the game, at random, whatever a hand and an operating system can: with no patience for any transition.
class Monkey {
public:
    Monkey(HeadlessGame& game, std::uint64_t seed) : game_(game), random_(seed) {}

    // One deed, and then a pause of anything from no frame to a few seconds.
    void Act();

private:
    void ClickControl();
    void DoubleClick();
    void ClickTwoInOneFrame();
    void ClickWhereAControlWas();
    void ClickAnywhere();
    void ChangeAButton();
    void Drag();
    void Scroll();
    void Hover();
    void ChangeFocus();
    void Stall();
    void Pause();

    Vec2 AnyPlace();
    Vec2 AControlsPlace();
    const auto& OneOf(const auto& list) { return list[random_.Range(0, static_cast<int>(std::size(list)))]; }

    HeadlessGame& game_;
    RandomGenerator random_;
    std::vector<Vec2> clickedPlaces_{{0, 0}};
};
