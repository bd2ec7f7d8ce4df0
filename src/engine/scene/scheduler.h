#pragma once

#include "engine/scene/component.h"

// Keeps the components' waiting routines and delayed calls.
class Scheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    // An interval of 0 calls once.
    static void CallLater(Component& owner, float delay, float interval, std::function<void()> call);

    static void RunDueCalls();
    static void ResumeDueRoutines();

    static int RoutineCount();
};
