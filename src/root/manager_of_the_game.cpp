/*
 * Brings the game up in a fixed order and then handles its saves and outgoing links. Awake loads
 * the definitions first, then the player's record, then wakes the managers that build on both, and
 * only after that arranges the saves. Each later save, whether from the timer, a button or the
 * application, ends in the same call to SaveLoadManager. The handlers for links choose a page from
 * the build settings by the number that the button passes.
 */
#include "root/manager_of_the_game.h"

#include <fmt/format.h>

#include "engine/core/records.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_ref.h"
#include "progression/archer/character_ui_manager.h"
#include "progression/automator/automator_function_manager.h"
#include "progression/automator/automator_ui_manager.h"
#include "progression/gems/gems_manager.h"
#include "progression/items/inventory_manager.h"
#include "progression/skills/skills_ui_manager.h"
#include "progression/skull/skull_manager.h"
#include "progression/upgrades/azrar_manager.h"
#include "progression/well/well_manager.h"
#include "root/build_settings.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "rules/database_manager.h"
#include "rules/hooks.h"
#include "rules/localizer_manager.h"
#include "run/attacks/mouse_attacker.h"
#include "run/automator_bot.h"
#include "run/field/debuff_manager.h"
#include "run/field/ground_clickable_manager.h"
#include "run/field/ground_effects_manager.h"
#include "run/field/towers_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/player_manager.h"
#include "run/pool_keys.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/run_manager.h"
#include "run/services/floating_numbers_manager.h"
#include "run/services/fx_manager.h"
#include "run/services/object_pooler.h"
#include "run/shinies/shiny_manager.h"
#include "run/skills/skill_bars_manager.h"
#include "run/skills/skills_manager.h"
#include "shell/finish_manager.h"
#include "shell/main_menus_manager.h"
#include "shell/platform/achievements_manager.h"
#include "shell/platform/in_app_review_manager.h"
#include "shell/platform/logging_manager.h"
#include "shell/platform/mobile_developing_kit.h"
#include "shell/platform/safe_area_manager.h"
#include "shell/settings_manager.h"
#include "shell/stats_view_manager.h"
#include "shell/tutorial_manager.h"
#include "shell/ui_manager.h"

REGISTER_COMPONENT(ManagerOfTheGame);

namespace {

constexpr float kAutosaveSeconds = 100;
constexpr int kMobileFrameRate = 60;

bool IsMobile() {
    return BuildSettings::current.isMobile;
}

// A manager lives on the scene object of its own name.
template <class T>
T& Manager() {
    // The class name is the lookup key, so a class and its scene object have to be renamed
    // together, or startup ends in the DataError below. Managers that sit on this component's own
    // object are fetched through Owner() instead.
    const std::string name = TypeName(typeid(T));
    const Object* object = Scene::Current().Find(name);
    if (!object)
        throw DataError(fmt::format("{}: there is no object \"{}\"", DataFolder::PathOf("scenes/main.json"), name));
    return object->Require<T>();
}

// A page that has no address gets no tag either, so that nothing opens.
std::string Tagged(const std::string& page, std::string_view source, std::string_view medium,
                   std::string_view campaign) {
    // The page must not carry a query of its own, because the "?" is added here. Screen 1 of the
    // store links, for example, gets the source "Game", the medium "MainMenu" and the campaign
    // "Demo".
    return page.empty() ? page
                        : fmt::format("{}?utm_source={}&utm_medium={}&utm_campaign={}", page, source, medium, campaign);
}

}  // namespace

void ManagerOfTheGame::Awake() {
    // When registration is refused, nothing below runs, so the data, the record and the managers
    // are not started a second time.
    if (!RegisterInstance(SecondCopy::Keep)) return;
    // Set ahead of the managers, so the colour is already there for whatever reads the hook while
    // they wake.
    Hooks().TreeMainStatColor = TreeMainStatColor;
    if (IsMobile()) PrepareMobileDevice();
    LoadGameData();
    LoadRecord();
    AwakeManagers();
    // Comes last so that neither the timer nor a quit event can save through this class before a
    // record has been loaded.
    ScheduleSaves();
}

void ManagerOfTheGame::Start() {
    Screen::SetVSync(!IsMobile());
    Screen::SetTargetFrameRate(IsMobile() ? kMobileFrameRate : 0);
}

void ManagerOfTheGame::PrepareMobileDevice() {
    Screen::SetKeptAwake(true);
    SafeAreaManager& safeArea = Manager<SafeAreaManager>();
    safeArea.ApplySafeArea(safeArea.GetSafeArea());
    Owner().Require<MobileDevelopingKit>().AwakeMe();
    Manager<InAppReviewManager>().AwakeMe();
}

// The pool builds keys from the projectile definitions, and names the last of the templates.
void ManagerOfTheGame::LoadGameData() {
    Owner().Require<DatabaseManager>().AwakeMe();
    Owner().Require<LocalizerManager>().AwakeMe();
    Manager<ObjectPooler>().AwakeMe();
    // The checks wait for the database and the pool to be awake, and run before the player's
    // record is read.
    CheckPoolKeys();
    CheckTemplates();
    CheckRecordReferences();
}

void ManagerOfTheGame::LoadRecord() {
    SaveLoadManager& saves = Owner().Require<SaveLoadManager>();
    saves.AwakeMe();
    saves.Load();
    // The flag is meaningful only after Load. A new player's data is assigned by DatabaseManager,
    // which LoadGameData has already woken; a returning player's stats are initialised instead.
    // Both kinds of record then pass through the versioning and the completion below.
    if (Player().IsNewPlayer) {
        DatabaseManager::AssignNewPlayerData();
    } else {
        PlayerStats().Init();
        PlayerStats().InitList();
    }
    saves.ManageVersioning();
    saves.CompleteRecord();
}

// The settings and the wallet come before the screens that subscribe to them, and the tutorial before the tab bar.
void ManagerOfTheGame::AwakeManagers() {
    // Every manager that this build wakes is looked up here, so a missing object shows at startup
    // and not at its first use. A new manager goes after those whose state its AwakeMe reads.
    Manager<SettingsManager>().AwakeMe();
    Manager<EnemiesManager>().AwakeMe();
    Manager<RunManager>().AwakeMe();
    Manager<MouseAttacker>().AwakeMe();
    Manager<PlayerManager>().AwakeMe();
    Manager<FloatingNumbersManager>().AwakeMe();
    Manager<UIManager>().AwakeMe();
    Manager<TutorialManager>().AwakeMe();
    Manager<MainMenusManager>().AwakeMe();
    Manager<AzrarManager>().AwakeMe();
    Manager<SkillsManager>().AwakeMe();
    Manager<ProjectilesManager>().AwakeMe();
    Manager<GroundEffectsManager>().AwakeMe();
    Manager<FXManager>().AwakeMe();
    Manager<ShinyManager>().AwakeMe();
    Manager<SkillsUIManager>().AwakeMe();
    Manager<SkillBarsManager>().AwakeMe();
    Manager<InventoryManager>().AwakeMe();
    Manager<GroundClickableManager>().AwakeMe();
    Manager<CharacterUIManager>().AwakeMe();
    Manager<TowersManager>().AwakeMe();
    Manager<GemsManager>().AwakeMe();
    Manager<DebuffManager>().AwakeMe();
    Manager<WellManager>().AwakeMe();
    Manager<AchievementsManager>().AwakeMe();
    Manager<FinishManager>().AwakeMe();
    Manager<AutomatorBot>().AwakeMe();
    Manager<AutomatorFunctionManager>().AwakeMe();
    Manager<AutomatorUIManager>().AwakeMe();
    // Phones skip this one, so shared code cannot count on its AwakeMe having run.
    if (!IsMobile()) Manager<SkullManager>().AwakeMe();
    Manager<LoggingManager>().AwakeMe();
    Manager<StatsViewManager>().AwakeMe();
}

void ManagerOfTheGame::ScheduleSaves() {
    // The same 100 seconds are passed twice, so that constant alone sets the rhythm, whatever the
    // callback's name says.
    InvokeRepeating(kAutosaveSeconds, kAutosaveSeconds, [this] { SaveEveryTenMinutesFunction(); });
    Application::OnQuit().Subscribe(this, &ManagerOfTheGame::HandleApplicationQuit);
    if (!IsMobile()) return;
    // A phone may end a game in the background without a word.
    Application::OnPause().Subscribe(this, [this](bool pauseStatus) {
        // The event also reports the return to the game, when there is nothing to save.
        if (pauseStatus) HandleApplicationQuit();
    });
    Application::OnFocus().Subscribe(this, [this](bool hasFocus) {
        if (!hasFocus) HandleApplicationQuit();
    });
}

void ManagerOfTheGame::HandleApplicationQuit() {
    // On phones this also runs on a pause or a loss of focus, after which the game may go on, so
    // it must only save and not shut anything down. Leaving the game once may raise both events
    // and save twice.
    SaveLoadManager::instance->Save();
}

void ManagerOfTheGame::SaveEveryTenMinutesFunction() {
    ManualSave();
}

void ManagerOfTheGame::ManualSave() {
    SaveLoadManager::instance->Save();
}

void ManagerOfTheGame::QuitGame() {
    // Saved here explicitly, before the request to quit, so the button does not depend on the quit
    // event.
    SaveLoadManager::instance->Save();
    Application::Quit();
}

void ManagerOfTheGame::TestLoad() {
    SaveLoadManager::instance->Reload();
}

void ManagerOfTheGame::ReviewGame() {
    // This class wakes the review manager on phones only, hence the test for an instance.
    if (InAppReviewManager::instance) InAppReviewManager::instance->RequestReview();
}

void ManagerOfTheGame::ClickedOnDiscord(int) {
    Application::OpenURL(BuildSettings::current.CommunityUrl);
}

void ManagerOfTheGame::ClickedOnSteam(int whichButton) {
    constexpr std::array kScreens{"DemoComplete", "MainMenu", "Settings", "Quit"};
    // Taken from the length of the list, so adding a screen moves the maker's page to the next
    // number, and the buttons that pass 4 have to follow. Numbers outside the list and its
    // successor open the empty address.
    constexpr int kMakerPage = kScreens.size();
    const BuildSettings& links = BuildSettings::current;
    if (whichButton == kMakerPage) return Application::OpenURL(links.MakerPageUrl);
    const bool isScreen = whichButton >= 0 && whichButton < kMakerPage;
    Application::OpenURL(isScreen ? Tagged(links.StorePageUrl, "Game", kScreens[whichButton], "Demo") : "");
}

void ManagerOfTheGame::ClickedOnOtherGames(int whichButton) {
    const BuildSettings& links = BuildSettings::current;
    // Only 0 and 1 have a page; for other numbers the text stays empty, and Tagged passes it on
    // without a tag.
    const std::string page = whichButton == 0   ? links.FirstOtherGameUrl
                             : whichButton == 1 ? links.SecondOtherGameUrl
                                                : "";
    Application::OpenURL(Tagged(page, "Tolvrik", "Tolvrik", "Tolvrik"));
}
