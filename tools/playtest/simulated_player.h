#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "playtest/fighter.h"
#include "playtest/hand.h"
#include "playtest/report.h"
#include "playtest/shopper.h"

// Plays the game at a person's pace and notes how it goes. It reads the game's state to decide, but acts through the
// pointer alone. It starts from the menu, and every call leaves it there unless it says otherwise.
class SimulatedPlayer : public Tracked {
public:
    SimulatedPlayer(HeadlessGame& game, Buying buying, std::uint64_t seed);

    // Plays until that stage is open, which for stage 41 takes the ending. Throws if it is stuck on the way.
    void PlayUntilStage(int stage);
    // Starts a run and leaves the rest to the Automator; it does not return to the menu. Answers the stages gained.
    // Calls `look` after every `lookSeconds` of it, with the seconds gone by.
    int WalkAway(double seconds, double lookSeconds = 0, const std::function<void(double)>& look = {});

    const Report& GetReport() const { return report_; }

private:
    StageReport& CurrentStage();
    void PlayOneRun();
    bool WantsBossRun() const;
    void StartRun();
    void NoteRun(StageReport& stage);
    void ReturnToMenu();
    void Shop(StageReport& stage);
    void NoteOpenings();

    Hand hand_;
    Fighter fighter_;
    Shopper shopper_;
    Report report_;
    std::vector<std::string> opened_;  // systems and skills
    int runsWithoutPurchase_ = 0;
    int runsBeforeNextBossRun_ = 0;
    int playedStage_ = 0;
};
