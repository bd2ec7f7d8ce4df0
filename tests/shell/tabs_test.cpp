/*
 * Checks the main menu's tabs, their badges and the tutorial. Unlocking a system opens its screen,
 * and the tests then look at which screen is on show, which tab has a badge and whether the help
 * is up. MainMenusManager holds the screens and tab buttons by system, while TutorialManager holds
 * the help and the system clicked last. Opening a tab touches both, as it clears that tab's badge
 * and closes the help.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "rules/balance.h"
#include "rules/localizer_manager.h"
#include "run/run_manager.h"
#include "shell/main_menus_manager.h"
#include "shell/tutorial_manager.h"
#include "support/game_test.h"

namespace {

using enum UnlockableSystems;

class TabsTest : public GameTest {
protected:
    static MainMenusManager& Tabs() { return *MainMenusManager::instance; }
    static TutorialManager& Tutorial() { return *TutorialManager::instance; }

    // Being active is not enough: the screen must also stand exactly at the show position.
    static bool IsOpen(UnlockableSystems system) {
        const Object& screen = *Tabs().MenuTransforms.at(system);
        return screen.IsActive() && screen.Position() == Tabs().ShowPosition;
    }
    static bool HasBadge(UnlockableSystems system) {
        return Tabs().MenuButtons.at(system)->Owner().At("Notification").IsActive();
    }
};

class MobileTabsTest : public MobileGameTest {
protected:
    // Repeated from TabsTest because this fixture has a different base.
    static TutorialManager& Tutorial() { return *TutorialManager::instance; }
};

TEST_F(TabsTest, ANewPlayerIsWelcomedUntilTheFirstTabOpens) {
    EXPECT_TRUE(IsShown("hold your ring"));
    EXPECT_FALSE(CanPress("ClickedOnButton") || CanPress("ClickedOnShowHideTutorial"));
    Unlock("Tree");
    EXPECT_FALSE(IsShown("hold your ring"));
    EXPECT_TRUE(IsOpen(Tree));
    EXPECT_TRUE(CanPress("ClickedOnShowHideTutorial"));
    EXPECT_FALSE(CanPress("ClickedOnButton", {"Skills"}));
}

TEST_F(TabsTest, OneScreenIsOpenAndOpeningItClearsItsBadge) {
    Unlock("Items");
    Unlock("Tree");
    // Tree was unlocked last and is open, so it must refuse the badge that Items accepts.
    for (UnlockableSystems system : {Tree, Items}) Tabs().ShowHideNotificationInSystem(system, true);
    EXPECT_FALSE(HasBadge(Tree));
    EXPECT_TRUE(HasBadge(Items));
    Press("ClickedOnButton", {"Items"});
    EXPECT_TRUE(IsOpen(Items));
    EXPECT_FALSE(IsOpen(Tree) || HasBadge(Items));
    EXPECT_EQ(Tutorial().CurrentClickedSystem, static_cast<int>(Items));

    Unlock("Automator");
    EXPECT_FALSE(IsOpen(Items));
    EXPECT_EQ(Tabs().AutomatorTransform->Position(), Tabs().ShowPosition);
}

// The Automator buys unlocks at the end of a run.
TEST_F(TabsTest, AnUnlockDuringARunOpensItsTabInPlaceButNotItsTutorial) {
    Press("ClickedOnStartRun");
    Unlock("Items");
    // Asked for while the run is on, so the help must not appear, not even after the return to the
    // menu.
    Tutorial().DelayedShowTutorial();
    Wait(0.6);
    Press("ShowHideSettings");
    Press("QuitGameOrAbandonRun");
    EXPECT_TRUE(IsOpen(Items));
    EXPECT_FALSE(Tutorial().TutorialPanel->IsActive());
}

TEST_F(TabsTest, TheTutorialOpensAfterAnUnlockAndClosesWithTheNextTab) {
    Unlock("Tree");
    Tutorial().DelayedShowTutorial();
    // The help opens between 0.4 and 0.8 seconds after the request, and by the second check it
    // must also have reached its full size.
    Wait(0.4);
    EXPECT_FALSE(Tutorial().isTutorialShown);
    Wait(0.4);
    EXPECT_EQ(Tutorial().TitleText->Text(), LocalizerManager::GetTranslatedValue("Tree_Title_Tutorial"));
    EXPECT_EQ(Tutorial().TutorialPanel->Scale().x, 1);
    // The tabs lie behind the help, but an unlock opens its tab all the same.
    Unlock("Skills");
    EXPECT_TRUE(IsOpen(Skills));
    EXPECT_FALSE(Tutorial().TutorialPanel->IsActive());
}

TEST_F(TabsTest, AFullWellCallsForItsBossRunUntilThatIsBought) {
    Unlock("Well");
    Unlock("Tree");
    Player().WellFillCount = Balance::MaxWellFillCount;
    // Plays one run from start to menu, after which the badge is checked. The wait lets the
    // end-of-run panel appear before its button is pressed.
    const auto playARun = [this] {
        Press("ClickedOnStartRun");
        RunManager::instance->EndRun(false);
        Wait(1);
        Press("ClickedOnGoToMainMenu");
    };

    // With the boss run already bought, a full Well has nothing left to offer: no badge and no
    // usable upgrade.
    Player().isUnlockedBosses = true;
    playARun();
    EXPECT_FALSE(HasBadge(Well));
    Press("ClickedOnButton", {"Well"});
    EXPECT_FALSE(CanPress("ClickedOnUpgrade"));

    Player().isUnlockedBosses = false;
    // Leaves the Well's tab first, because an open tab gets no badge and the check below would
    // fail.
    Press("ClickedOnButton", {"Tree"});
    playARun();
    EXPECT_TRUE(HasBadge(Well));
    Press("ClickedOnButton", {"Well"});
    EXPECT_TRUE(CanPress("ClickedOnUpgrade"));
}

TEST_F(TabsTest, EveryTopicHasATextThatFits) {
    Unlock("Automator");
    for (UnlockableSystems system : EnumValues<UnlockableSystems>()) Unlock(std::string(EnumName(system)));
    Press("ClickedOnShowHideTutorial");
    std::set<std::string> texts;
    for (Button* topic : Tutorial().ButtonsParent->GetAllInChildren<Button>()) {
        game->Click(topic->Owner().Position());
        EXPECT_TRUE(Tutorial().BodyText->Fits()) << topic->Owner().name;
        texts.insert(Tutorial().BodyText->Text());
    }
    // The set drops duplicates, so two topics with the same text would make it too small. One text
    // more than there are systems is expected.
    EXPECT_EQ(texts.size(), EnumValues<UnlockableSystems>().size() + 1);
}

// A finger has no wheel: the tree's topic speaks of one on a desktop only, and the phone's text fits as well.
TEST_F(TabsTest, OnlyTheDesktopIsToldThatTheMouseWheelZoomsTheTree) {
    Unlock("Tree");
    // The help has not been opened here; unlocking the tree has already put its topic into the
    // text.
    EXPECT_THAT(Tutorial().BodyText->Text(), testing::HasSubstr("mouse wheel"));
}

TEST_F(MobileTabsTest, OnlyTheDesktopIsToldThatTheMouseWheelZoomsTheTree) {
    Unlock("Tree");
    Press("ClickedOnShowHideTutorial");
    EXPECT_THAT(Tutorial().BodyText->Text(), testing::HasSubstr("Drag to look around."));
    EXPECT_THAT(Tutorial().BodyText->Text(), testing::Not(testing::HasSubstr("wheel")));
    // The phone has its own wording, so its fit is checked apart from the desktop's.
    EXPECT_TRUE(Tutorial().BodyText->Fits());
}

}  // namespace
