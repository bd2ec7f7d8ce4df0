#include "engine/render/canvas.h"
#include "engine/ui/label.h"
#include "run/services/floating_numbers_manager.h"
#include "support/battle_test.h"

namespace {

// A kill shows the hit's damage and the gold it earns at one point: the two numbers must part at once.
class KillFloatersTest : public BattleTest {
protected:
    static const Label* Newest(std::string_view key) {
        const Label* newest = nullptr;
        for (const Object* floater : FloatingNumbersManager::instance->Owner().Children()) {
            if (floater->IsActive() && floater->name == key) newest = &floater->Require<Label>();
        }
        return newest;
    }

    static bool IsVisible(const Label& label) {
        return label.Owner().IsActive() && label.Owner().Require<CanvasGroup>().alpha > 0 && !label.Text().empty();
    }
};

// Alone, and among as many others as a busy run keeps alive, when the numbers are set smaller.
TEST_F(KillFloatersTest, TheGoldOfAKillIsNeverDrawnOverItsDamage) {
    SetUpPractice();
    SetStat("Timer", 300);
    StartEmptyRun();
    int& alive = FloatingNumbersManager::instance->HowManyActive_DamageNumbers;
    for (const int others : {0, 60}) {
        for (int kill = 0; kill < 40; ++kill) {
            alive += others;
            Kill(Place({-600.0f + 30 * kill, -250.0f + 14 * kill}));
            alive -= others;
            const Label* gold = Newest("GoldFloater");
            const Label* damage = Newest("NormalDamageFloater");
            ASSERT_TRUE(gold && damage);
            EXPECT_TRUE(IsDrawnInFrontOf(gold->Owner(), damage->Owner()));
            int framesTogether = 0;
            for (; IsVisible(*gold) && IsVisible(*damage); ++framesTogether) {
                ASSERT_FALSE(gold->WorldTextRect().Overlaps(damage->WorldTextRect()))
                    << others << " others, kill " << kill;
                game->RunFrames(1);
            }
            EXPECT_GT(framesTogether, 20);
            Wait(1);
        }
    }
}

}  // namespace
