#pragma once

#include "engine/scene/component.h"

// The active components of each phase of the frame, in the order they became active.
class Phases {
public:
    static void Join(Component& component);
    static void Leave(Component& component);

    // Starts the components that have become active, and those which they activate in turn.
    static void RunStarts();
    // A component that joins during the walk waits for the next one.
    static void Run(Hook phase);
};
