#pragma once

#include <string_view>

#include "engine/scene/singleton.h"

// The one place to which the game reports its milestones. No achievement service is attached to it.
class AchievementsManager : public Singleton<AchievementsManager> {
public:
    void AwakeMe() { RegisterInstance(); }
    void UnlockAchievement(std::string_view /*achName*/) {}
};
