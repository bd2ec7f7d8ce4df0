/*
 * Carries a run from start to finish and keeps its timer. StartRun rolls the modifiers, zeroes the
 * run's counters and starts the other systems; Update then drains the timer each frame until
 * UpdateTimer calls EndRun. EndRun settles gold, stage and loot while the run's state still
 * stands, shuts the systems down, and saves. IsBossRun has to be set before StartRun, and holds
 * until EndRun is nearly done. FinishTheGame takes the same way out, but plays the finale in place
 * of the loot panel.
 */
#include "run/run_manager.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/modal.h"
#include "progression/archer/character_ui_manager.h"
#include "progression/automator/automator_function_manager.h"
#include "progression/gems/gems_manager.h"
#include "progression/items/inventory_manager.h"
#include "progression/skills/skills_ui_manager.h"
#include "progression/skull/skull_manager.h"
#include "progression/upgrades/azrar_manager.h"
#include "progression/well/well_manager.h"
#include "root/build_settings.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "rules/balance.h"
#include "rules/hooks.h"
#include "run/attacks/character_selfer.h"
#include "run/attacks/mouse_attacker.h"
#include "run/automator_bot.h"
#include "run/field/debuff_manager.h"
#include "run/field/ground_clickable_manager.h"
#include "run/field/ground_effects_manager.h"
#include "run/field/towers_manager.h"
#include "run/loot_text.h"
#include "run/monsters/enemies_manager.h"
#include "run/player_manager.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/services/fx_manager.h"
#include "run/skills/skill_bars_manager.h"
#include "run/skills/skills_manager.h"
#include "shell/finish_manager.h"
#include "shell/main_menus_manager.h"
#include "shell/platform/achievements_manager.h"
#include "shell/settings_manager.h"
#include "shell/ui_manager.h"

REGISTER_COMPONENT(RunManager);

namespace {

using FunctionsNeeded::IsHappened;

constexpr float kSecondsBeforeFinaleSound = 0.8f;
constexpr float kSecondsFromSoundToFinale = 0.2f;

// Only the figures of the current run are cleared, and only here at a start, so EndRun and
// whatever follows it can still read them.
void ZeroRunCounters() {
    playerData& player = Player();
    for (const Currencies currency : EnumValues<Currencies>()) player.TotalCurrenciesGained_CurrentRun.Set(currency, 0);
    for (const Rarity rarity : EnumValues<Rarity>()) player.TotalItemsDropped_CurrentRun.Set(rarity, 0);
    for (const auto& [name, count] : player.ShinyCounts) player.TotalShinyFound_CurrentRun.Set(name, 0);
    player.TotalMonstersKilled_CurrentRun = 0;
    player.TotalBountiesFound_CurrentRun = 0;
    player.TotalAreaMarksApplied_CurrentRun = 0;
    player.TotalSkillsCast_CurrentRun = 0;
}

void AdvanceStage() {
    // Raises the stage first and then copies it: from stage 7 both become 8. IsStageCleared has
    // made sure that the two were equal, so the highest stage never drops here.
    Player().MonstersLevel_MaxReached = ++Player().MonstersLevel;
    UIManager::instance->ManagePlayMonsterLevelTextAndButtons();
    AzrarManager::instance->CheckAzrarUnlocks(false);
    // Paid before it is counted: the wallet's achievement looks at the total without this one.
    PlayerManager::instance->ChangeCurrency(Currencies::ClearCurrency, 1, true, true);
    PlayerManager::CountGain(Currencies::ClearCurrency, 1);
    for (auto& [kind, penalty] : Player().SpecialMonstersPenalty) penalty = 1;
}

bool WasGained(Currencies currency) {
    return Player().TotalCurrenciesGained_CurrentRun[currency] > 0;
}

void RaiseBadges() {
    InventoryManager::instance->CheckNotifications_EndRun();
    if (WasGained(Currencies::LevelPoints)) SkillsUIManager::instance->CheckNotifications_EndRun();
    if (WasGained(Currencies::GemCurrency)) GemsManager::instance->CheckNotifications_EndRun();
    if (WasGained(Currencies::CharacterCurrency)) CharacterUIManager::instance->CheckNotifications_EndRun();

    // An offered boss run raises the Well's badge even when the run brought none of its currency.
    if (WasGained(Currencies::WellCurrency) || WellManager::IsBossRunOnOffer()) {
        MainMenusManager::instance->ShowHideNotificationInSystem(UnlockableSystems::Well, true);
    }
    if (!Player().UnlockedSystems[UnlockableSystems::Well]) WellManager::instance->ManageResetButton();
}

void RefreshSkull() {
    if (SkullManager::instance) SkullManager::instance->RefreshSkullVisuals();
}

}  // namespace

void RunManager::AwakeMe() {
    if (!RegisterInstance()) return;
    IsBossRun = false;
    isJustFinishedTheGame_ = false;
    // The lambda looks the instance up at each call, so it answers false while there is no
    // manager, rather than holding on to an old one.
    Hooks().IsBossRun = [] { return instance && instance->IsBossRun; };
}

void RunManager::Update() {
    CountPlayTime();
    if (!isRunStarted) return;
    UpdateTimer();
    TimeSpentInRun += Time::deltaTime;
}

// Runs in and out of runs. The sum is kept as a double because a float stops moving: near 600,000
// seconds its steps are 0.0625 apart, and a frame of 0.016 would round away. The float in the
// record is just a copy.
void RunManager::CountPlayTime() {
    float& stored = Player().SecondsPlayed_FullGame;
    // They differ when a record has been loaded.
    if (static_cast<float>(secondsPlayed_) != stored) secondsPlayed_ = stored;
    secondsPlayed_ += Time::deltaTime;
    stored = static_cast<float>(secondsPlayed_);
}

void RunManager::UpdateTimer() {
    ChangeTimer(-Time::deltaTime);
    CurrentTimer = std::max(CurrentTimer, 0.0f);
    TimerBar.ManageBar(CurrentTimer, PlayerStats().Timer.Value());
    // While the attacker forgives the timer, the run goes on at zero and this is asked again each
    // frame.
    if (CurrentTimer <= 0 && !MouseAttacker::instance->IsForgiveTimer()) EndRun(false);
}

void RunManager::ChangeTimer(float amount) {
    CurrentTimer = std::min(CurrentTimer + amount, PlayerStats().Timer.Value());
}

// The limit is tested before the gain is added, so the last gain may pass it: with a limit of 10
// and 9.5 earned, a kill worth 1 still counts in full, and the next gives nothing. The full amount
// is counted even where ChangeTimer cuts it at the run's length.
void RunManager::ChangeTimer_EnemyDeath(float amount) {
    if (totalEnemiesDeathTimerIncrease_ > Balance::MaxTimerOnMonsterDeath) return;
    ChangeTimer(amount);
    totalEnemiesDeathTimerIncrease_ += amount;
}

void RunManager::StartRun() {
    TimeSpentInRun = 0;
    isJustFinishedTheGame_ = false;
    totalEnemiesDeathTimerIncrease_ = 0;
    RollModifiers();
    ShowFieldArt();
    ZeroRunCounters();
    // Set ahead of StartSystems, so that a system asking IsRunStarted() as it starts gets true.
    isRunStarted = true;
    StartSystems();
    SaturatingAdd(Player().TotalRunsPlayed_FullGame);
}

// The rolls are independent, so gold and loot may both be doubled, which makes gold four times as
// much. A boss run is never a treasure run.
void RunManager::RollModifiers() {
    const PlayerStatsData& stats = PlayerStats();
    isDoubleGoldRun = IsHappened(stats.Well_ChanceForDoubleGold.Value());
    isDoubleLootRun = IsHappened(stats.Well_ChanceForDoubleLoot.Value());
    isTreasureRun = Player().UnlockedSystems[UnlockableSystems::TreasureChest] && !IsBossRun &&
                    IsHappened(stats.ChanceForRunToSpawnTreasuresInsteadOfSlimes.Value());
}

void RunManager::ClearModifiers() {
    isDoubleGoldRun = isDoubleLootRun = isTreasureRun = false;
}

void RunManager::ShowFieldArt() {
    Battle_BG_SpriteRenderer->sprite = IsBossRun ? BossRun_BG_Sprite : NormalRun_BG_Sprite;
    Battle_Walls_SpriteRenderer->sprite = IsBossRun ? BossRun_Walls_Sprite : NormalRun_Walls_Sprite;
    if (BuildSettings::current.isMobile) {
        Battle_Walls_Mobile_SpriteRenderer->sprite = IsBossRun ? BossRun_Mobile_Sprite : NormalRun_Mobile_Sprite;
    }
    BossRun_Particles->SetActive(IsBossRun);
}

void RunManager::StartSystems() {
    // The Well comes first: the start wave keeps clear of it.
    WellManager::instance->CheckWellInRun();
    PlayerManager::instance->StartRun();
    EnemiesManager::instance->StartRun();
    MouseAttacker::instance->StartRun();
    SkillsManager::instance->StartRun();
    SkillBarsManager::instance->StartRun();
    GroundClickableManager::instance->StartRun();
    GroundEffectsManager::instance->StartRun();
    UIManager::instance->ManageKillText(true);
    TheCharacter->StartRun();
    // EndRun leaves the timer at 0, so without this refill the first UpdateTimer would end the new
    // run.
    CurrentTimer = PlayerStats().Timer.Value();
    SettingsManager::instance->ForceHideSettings();
    Modal::DismissAll();  // the help and the statistics as well: no dialog stays open over a run that starts
    DebuffManager::instance->StartRun();
    TowersManager::instance->StartRun();
    AutomatorBot::instance->StartRun();
    if (AutomatorFunctionManager::instance) AutomatorFunctionManager::instance->OnRunStarted();
    RefreshSkull();
}

// The order matters. Partial gold is taken before EndSystems ends the enemies, and before the loot
// is shown. The modifiers are cleared only after LootCalculation has used their factors, and
// IsBossRun only after the systems have ended. The save comes last, to hold all of this.
void RunManager::EndRun(bool isExitedRun) {
    CurrentTimer = 0;
    isRunStarted = false;
    if (PlayerStats().MonstersDropPartialGold.IsOn()) PlayerManager::instance->GainPartialGoldOfALLNonDeadEnemies();
    if (IsStageCleared()) AdvanceStage();
    if (!isJustFinishedTheGame_) LootCalculation();
    EndSystems(isExitedRun);
    RaiseBadges();
    AutomatorBot::instance->EndRun();
    if (AutomatorFunctionManager::instance) AutomatorFunctionManager::instance->OnRunEnded();
    RefreshSkull();
    if (IsBossRun) LeaveBossRun();
    ClearModifiers();
    SaveLoadManager::instance->Save();
}

// Only a normal run on the highest stage reached can open the next one; replaying a lower stage
// never does. On stage 5 the run's own kills must reach NumberOfMonstersToUnlock(6). The last
// stage before the boss stays shut until the game is finished.
bool RunManager::IsStageCleared() const {
    const playerData& player = Player();
    const int stage = player.MonstersLevel;
    const bool isBarredByBosses = stage == Balance::MaxMonstersLevelInGameBeforeBoss && !player.isFinishedTheGame;
    if (IsBossRun || isBarredByBosses || stage >= Balance::MaxMonstersLevelInGame) return false;
    return stage == player.MonstersLevel_MaxReached &&
           player.TotalMonstersKilled_CurrentRun >= Balance::NumberOfMonstersToUnlock(stage + 1);
}

void RunManager::LootCalculation() {
    // Comes before the text is built, so that the drops are settled by then.
    InventoryManager::instance->CheckItemDrop();
    UIManager::instance->ShowEndRunPanel(LootText(GoldFactor(), LootFactor()));
}

void RunManager::EndSystems(bool isExitedRun) {
    PlayerManager::instance->EndRun();
    EnemiesManager::instance->EndRun(isExitedRun);
    MouseAttacker::instance->EndRun();
    GroundEffectsManager::instance->EndRun();
    // With false the projectiles go back to the pool, ready for the next run.
    ProjectilesManager::instance->DestroyAllProjectiles(false);
    SkillsManager::instance->EndRun();
    SkillBarsManager::instance->EndRun();
    GroundClickableManager::instance->EndRun();
    TheCharacter->EndRun();
    DebuffManager::instance->EndRun();
    WellManager::instance->EndRun();
    TowersManager::instance->EndRun();
}

void RunManager::LeaveBossRun() {
    IsBossRun = false;
    // Returns the player from the boss run's level to the highest normal stage.
    Player().MonstersLevel = Player().MonstersLevel_MaxReached;
    UIManager::instance->ManagePlayMonsterLevelTextAndButtons();
}

void RunManager::FinishTheGame() {
    // Must be set before EndRun, which skips the item drop and the loot panel because of it. The
    // next StartRun clears it.
    isJustFinishedTheGame_ = true;
    Player().isFinishedTheGame = true;
    Player().isUnlockedEndless = true;
    EndRun(false);
    Player().MonstersLevel_MaxReached = Balance::MaxMonstersLevelInGameBeforeBoss + 1;
    UIManager::instance->ManagePlayMonsterLevelTextAndButtons();
    StartRoutine(PlayFinale());
}

// FinishTheGame doesn't wait for this: the routine resumes over later frames, and the ending comes
// 0.8 + 0.2 = 1 second after it began.
Routine RunManager::PlayFinale() {
    co_await Seconds(kSecondsBeforeFinaleSound);
    FXManager::instance->PlayGeneralSound(GeneralSounds::ascend_appear);
    co_await Seconds(kSecondsFromSoundToFinale);
    EnemiesManager::instance->KillAllEnemies_ForFinishGame();
    FinishManager::instance->PlayEnding_Function();
    AchievementsManager::instance->UnlockAchievement("DefeatTheGame");
}
