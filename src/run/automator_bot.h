#pragma once

#include "engine/scene/singleton.h"

// The moments at which a developer's automatic player would act. It is switched off for good, so they do nothing.
class AutomatorBot : public Singleton<AutomatorBot> {
public:
    bool isActivateBot = false;
    Vec2 MousePosition{0, 0};

    void AwakeMe();

    void StartRun() {}
    void EndRun() {}
    void MouseDealtAttack() {}
    void BountyFound(bool /*isTaken*/, Vec2 /*Position*/) {}
    void TowerFound(bool /*isTaken*/, Vec2 /*Position*/) {}
};
