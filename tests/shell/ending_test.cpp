/*
 * Plays the game's ending on desktop and on mobile and checks the story, the buttons that follow
 * it and the way back to the main menu. The desktop test fills in the player's statistics first,
 * because the story quotes them, and reads the text both while it is being typed and after it is
 * done. The mobile test replaces the URL opener to record what is opened.
 */
#include <gmock/gmock.h>

#include "engine/platform/application.h"
#include "engine/ui/label.h"
#include "root/build_settings.h"
#include "shell/finish_manager.h"
#include "support/game_test.h"

using testing::HasSubstr;

namespace {

using EndingTest = GameTest;
using MobileEndingTest = MobileGameTest;

// Long enough for the typing to finish and the buttons to appear.
constexpr double kWholeEnding = 40;

TEST_F(EndingTest, TypesOutThePlayersStoryAndThenOffersTheWayOn) {
    Player().TotalMonstersKilled_FullGame = 150123;
    Player().SecondsPlayed_FullGame = 3 * 3600 + 25 * 60;
    // The story adds up the rarities: 700 + 77 = 777. Likewise 12300 seconds read as 3 h 25 min,
    // and 1234567 gold as 1.23M.
    Player().TotalItemsDropped_FullGame[Rarity::Normal] = 700;
    Player().TotalItemsDropped_FullGame[Rarity::Eternal] = 77;
    Player().TotalCurrenciesGained_FullGame[Currencies::Gold] = 1234567;
    BuildSettings::current.StorePageUrl = "";
    FinishManager& ending = *FinishManager::instance;
    const Label& story = *ending.FinishGameText;

    ending.PlayEnding_Function();
    Wait(5);
    EXPECT_GT(story.maxVisibleCharacters, 0);
    EXPECT_LT(story.maxVisibleCharacters, story.CharacterCount());
    EXPECT_FALSE(CanPress("GoToMainMenu") || CanPress("ClickedOnStartRun"));
    for (const char* value :
         {"150123", ">777<", "3\u00a0h 25\u00a0min", " <sprite name=Gold>1.23M  <sprite name=LevelPoints>0"}) {
        EXPECT_THAT(story.Text(), HasSubstr(value));
    }
    // ArmoredCurrency is left out, while LevelPoints is listed even at 0.
    EXPECT_THAT(story.Text(), testing::Not(HasSubstr("ArmoredCurrency")));

    Wait(kWholeEnding);
    EXPECT_TRUE(story.Fits());
    EXPECT_TRUE(CanPress("QuitGame"));
    // The store address was emptied before the ending, so its button must not be usable.
    EXPECT_FALSE(CanPress("ClickedOnSteam"));
    Press("GoToMainMenu");
    EXPECT_TRUE(CanPress("ClickedOnStartRun"));
}

TEST_F(MobileEndingTest, HasOneButtonWhichAsksForAReview) {
    areProblemsExpected = true;
    BuildSettings::current.StorePageUrl = "https://example.org/desktop";
    BuildSettings::current.AndroidStoreUrl = "https://example.org/phone";
    std::vector<std::string> opened;
    Application::SetURLOpener([&opened](const std::string& address) { opened.push_back(address); });

    FinishManager::instance->PlayEnding_Function();
    Wait(kWholeEnding);
    EXPECT_EQ(ReachableControls().size(), 1u);
    Press("GoToMainMenu");
    // Both addresses are set, but only the phone's may be opened, and only once.
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/phone"));
    EXPECT_TRUE(CanPress("ClickedOnStartRun"));
}

}  // namespace
