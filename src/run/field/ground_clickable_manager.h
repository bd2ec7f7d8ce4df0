#pragma once

#include "engine/scene/singleton.h"

struct GroundClickableInfo;

// Keeps at most one bounty on the field, and sets off its effect when the player collects it.
class GroundClickableManager : public Singleton<GroundClickableManager> {
public:
    bool isCurrentClickableTaken = true;  // no bounty stands
    // The bounty that was placed last.
    Handle<Object> CurrentClickableGO;
    const GroundClickableInfo* CurrentClickableInfo = nullptr;
    float GroundClickableTimer = 0;  // seconds to the next check

    void AwakeMe();
    void Update() override;

    void StartRun();
    void EndRun() { RemoveAllGroundClickables(); }
    void DoReset() { RemoveAllGroundClickables(); }

    // Never replaces a bounty that stands.
    void RequestSpawnBountyFromMonsterDeath();
    // Opens the kinds whose upgrades are owned.
    void CheckBountyUnlocks();
    void ClickedOnClickable(Vec2 Pos);

private:
    void SpawnGroundClickable();
    void RemoveAllGroundClickables();
};
