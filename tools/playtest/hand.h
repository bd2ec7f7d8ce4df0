#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/control.h"

class HeadlessGame;
class Object;

struct PlacedControl {
    ControlCall call;
    Object* object;
};

// Every active control, also those that are scrolled away or on a closed tab.
std::vector<PlacedControl> ActiveControls();

// The pointer as a person moves it: it takes time to travel and to click, and reaches only what is in view.
class Hand {
public:
    explicit Hand(HeadlessGame& game) : game_(game) {}

    // Runs one frame; true once the pointer is there.
    bool StepTowards(Vec2 target);
    void MoveTo(Vec2 target);
    void Click(Vec2 target);
    void Pause(double seconds);

    // Clicks the enabled control that makes this call, after scrolling or panning to it. False when there is none.
    bool Press(std::string_view handler, const std::vector<std::string>& arguments = {});
    // The same for a control that the game cannot go on without: waits for it, and throws if it never comes.
    void Insist(std::string_view handler, const std::vector<std::string>& arguments = {});

private:
    bool BringIntoView(const Object& control);
    void ScrollTowards(Vec2 target, const Rect& view);
    void PanTowards(Vec2 target, const Rect& view);

    HeadlessGame& game_;
    Vec2 position_{0, 0};
};
