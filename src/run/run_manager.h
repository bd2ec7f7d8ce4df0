#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/singleton.h"
#include "root/helpers/bar_selfer.h"

class CharacterSelfer;
class SpriteRenderer;

// One timed run: its modifiers and its timer, and the order in which every other system starts and ends with it.
class RunManager : public Singleton<RunManager> {
public:
    float CurrentTimer = 0;  // seconds left
    float TimeSpentInRun = 0;
    bool isRunStarted = false;
    bool IsBossRun = false;  // the current run, or the one about to start
    bool isDoubleGoldRun = false;
    bool isDoubleLootRun = false;
    bool isTreasureRun = false;

    BarSelfer TimerBar;
    Handle<CharacterSelfer> TheCharacter;
    Handle<SpriteRenderer> Battle_BG_SpriteRenderer;
    Handle<SpriteRenderer> Battle_Walls_SpriteRenderer;
    Handle<SpriteRenderer> Battle_Walls_Mobile_SpriteRenderer;
    SpriteRef NormalRun_BG_Sprite, NormalRun_Walls_Sprite, NormalRun_Mobile_Sprite;
    SpriteRef BossRun_BG_Sprite, BossRun_Walls_Sprite, BossRun_Mobile_Sprite;
    Handle<Object> BossRun_Particles;

    void Fields(auto& field) {
        field("TimerBar", TimerBar);
        field("TheCharacter", TheCharacter);
        field("Battle_BG_SpriteRenderer", Battle_BG_SpriteRenderer);
        field("Battle_Walls_SpriteRenderer", Battle_Walls_SpriteRenderer);
        field("Battle_Walls_Mobile_SpriteRenderer", Battle_Walls_Mobile_SpriteRenderer);
        field("NormalRun_BG_Sprite", NormalRun_BG_Sprite);
        field("NormalRun_Walls_Sprite", NormalRun_Walls_Sprite);
        field("NormalRun_Mobile_Sprite", NormalRun_Mobile_Sprite);
        field("BossRun_BG_Sprite", BossRun_BG_Sprite);
        field("BossRun_Walls_Sprite", BossRun_Walls_Sprite);
        field("BossRun_Mobile_Sprite", BossRun_Mobile_Sprite);
        field("BossRun_Particles", BossRun_Particles);
    }

    void AwakeMe();
    void Update() override;

    void StartRun();
    // `isExitedRun`: the player gave the run up.
    void EndRun(bool isExitedRun);
    void FinishTheGame();

    // The timer never rises above the run's length.
    void ChangeTimer(float amount);
    // The same, until the run's kills have earned all the time that they may.
    void ChangeTimer_EnemyDeath(float amount);

    // What this run's modifiers multiply gold by (1, 2 or 4), and all other loot (1 or 2).
    int GoldFactor() const { return (isDoubleGoldRun ? 2 : 1) * LootFactor(); }
    int LootFactor() const { return isDoubleLootRun ? 2 : 1; }

private:
    void CountPlayTime();
    void UpdateTimer();

    void RollModifiers();
    void ClearModifiers();
    void ShowFieldArt();
    void StartSystems();

    bool IsStageCleared() const;
    void LootCalculation();
    void EndSystems(bool isExitedRun);
    void LeaveBossRun();
    Routine PlayFinale();

    bool isJustFinishedTheGame_ = false;
    float totalEnemiesDeathTimerIncrease_ = 0;
    double secondsPlayed_ = 0;  // the record's figure, in a precision that one frame still moves
};

inline bool IsRunStarted() {
    return RunManager::instance->isRunStarted;
}
