#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

// What a click on a control would do.
struct ControlCall {
    std::string handler;  // empty for a control that calls nothing
    std::vector<std::string> arguments;
    bool isEnabled = true;
};

// A second base for components that the player clicks, through which tools and tests find and operate them.
class Control {
public:
    virtual ControlCall DescribeCall() const = 0;

protected:
    ~Control() = default;
};

struct ReachableControl {
    ControlCall call;
    Rect rect;  // in the world
};

// Every control with a handler that a click at its centre would reach now, in the order of the scene.
std::vector<ReachableControl> ReachableControls();
