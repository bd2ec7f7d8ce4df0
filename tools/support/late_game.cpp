/*
 * Builds a strong player by granting systems and buying upgrades through the game's own shops,
 * then sets up a run whose load stays even. Advance must come first, as the run relies on the
 * player it leaves behind. Damage is not a fixed number: it is derived from the health of a
 * monster at the chosen stage, and later corrected by a rehearsal at the start of the run. The
 * player's stats are global, so a lifted monster cap lasts until it is put back.
 */
#include "support/late_game.h"

#include "progression/archer/character_ui_manager.h"
#include "progression/skills/skills_ui_manager.h"
#include "progression/tree/tree_state.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/field/towers_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "shell/main_menus_manager.h"
#include "shell/ui_manager.h"
#include "support/headless_game.h"

namespace {

constexpr int kPlayerLevel = 60;
constexpr int kHighestNodeLevel = 10;  // of those that can be raised almost without end
constexpr double kPurse = 1e9;
constexpr double kRingHitsPerKill = 1e5;  // the ring is by now the least of the attacks
// Ten million times weaker than the usual ring, to keep monsters alive through the rehearsal. One
// that died would leave the list of the living and take its lost health out of the measurement.
constexpr double kRingHitsPerKillInRehearsal = 1e12;

// Both the length of the rehearsal and the extra time put on the run's timer, so the two stay in
// step.
constexpr float kRehearsalSeconds = 8;
// With 100 monsters this asks for 20 kills a second, with 400 for 80, so a monster lasts about
// five seconds in either case.
constexpr double kKillsPerSecondAndMonster = 0.2;
constexpr Vec2 kPointerPlace{250, 0};

// The field is refilled at once, and damage does not grow as the run goes on.
constexpr std::pair<std::string_view, double> kSteadyStats[] = {
    {"MonstersSpawnRate", 20},
    {"NumberOfMonstersSpawned", 5},
    {"TowersSpawnAutomatically", 1},
    {"ChanceForTwiceHits", 100},
    {"DamageMultiplier_PerKillThisRun", 0},
    {"DamageMultiplier_PerSkillCastThisRun", 0},
    {"DamageMultiplier_PerAreaMarkApplied", 0},
    {"DamageMultiplier_PerBountyFound", 0},
};

void SetStat(std::string_view name, double value) {
    // Replaces the stat instead of adding to it. SetPaceOfKills depends on that: it writes a total
    // back as the flat part, and bonuses left in place would count twice.
    PlayerStats().ChangeAStat(name, StatsProperties::SetFlat_And_ResetAddMulti, value, true);
}

// The rules' own.
int FieldCap() {
    // Read from the definitions, not from the player's stats that SetFieldCap changes, so it still
    // gives the rules' number after the cap has been lifted.
    return PlayerStatsData().NumberOfMonsters.MaxTotal;
}

// Both the flat value and the total have it.
void SetFieldCap(int monsters) {
    StatsInt& field = PlayerStats().NumberOfMonsters;
    field.MaxFlat = field.Flat.Max = field.MaxTotal = field.Total.Max = monsters;
}

void UnlockEverySystem() {
    for (const AzrarInfo* upgrade : DatabaseManager::AzrarList) {
        // Unlock throws for ordinary upgrades, so these are passed over.
        if (upgrade->isSpecialAzrar) HeadlessGame::Unlock(upgrade->FunctionName);
    }
}

// The tree starts in the first frame in which its screen is open.
void GrowTree(HeadlessGame& game) {
    MainMenusManager::instance->ClickedOnButton(UnlockableSystems::Tree);
    game.RunFrames(1);
    TreeState& tree = *game.GetScene().Root().GetAllInChildren<TreeState>().at(0);
    for (const TreeNodeInfo& node : DatabaseManager::MainTree->TreeNodes) {
        // One pass in the order of the definition: a node is raised if the nodes raised before it
        // have met its requirements by then.
        if (TreeState::AreRequirementsMet(&node))
            tree.SetNodeLevel(&node, std::min(node.NodeMaxLevel, kHighestNodeLevel));
    }
}

// A purchase beyond a row's limit is refused, so these two may ask for too much.
void BuySkills() {
    Player().PlayerLevel = kPlayerLevel;
    // Far more than needed; what remains is taken away at the end, so that the player does not
    // enter the run with a fortune.
    Player().SetBalance(Currencies::LevelPoints, kPurse);
    SkillsUIManager& shop = *SkillsUIManager::instance;
    for (const SkillDetailInfo* skill : DatabaseManager::SkillDetailList) {
        shop.ClickedOnUnlockSkill(skill->functionName);
        for (int row = 0; row < std::ssize(skill->StatValueCostEquations); ++row) {
            for (int level = 0; level < shop.MaxLevel; ++level) shop.ClickedOnUpgradeSkill(skill->functionName, row);
        }
    }
    Player().SetBalance(Currencies::LevelPoints, 0);
}

void TrainArcher() {
    Player().SetBalance(Currencies::CharacterCurrency, kPurse);
    CharacterUIManager& shop = *CharacterUIManager::instance;
    for (int level = 0; level < CharacterUIManager::MaxCharacterLevel; ++level) shop.ClickedOnLevelCharacter();
    for (const CharacterStatInfo* stat : DatabaseManager::CharacterStatList) {
        for (int level = 0; level < stat->MaxLevel; ++level) shop.ClickedOnLevelStat(stat->FunctionName);
    }
    Player().SetBalance(Currencies::CharacterCurrency, 0);
}

void SetRingHitsPerKill(double hits) {
    SetStat("Damage", 1);
    // The hit of one point of damage, with all the player's bonuses in it. If health is 1e6 and
    // this hit is 2, then 1e5 hits per kill need a Damage of 5: each hit takes 10.
    const double ringHit = PlayerStats().DamageCalculationBase_NoRandom("mouse", "damage1", 1);
    SetStat("Damage", Balance::EnemyHealth(LateGame::kStage) / ringHit / hits);
}

// In whole monsters.
double HealthLostOnField() {
    double lost = 0;
    for (const auto& [key, enemy] : EnemiesManager::instance->AliveEnemies_Selfers) {
        // A monster with 30 of 40 health left adds 0.25.
        lost += 1 - enemy->myStats.CurrentHealth() / enemy->myStats.Health.Value();
    }
    return lost;
}

// A few seconds of harmless fighting show what damage gives that pace, however the definitions are balanced.
void SetPaceOfKills(HeadlessGame& game, double killsPerSecond) {
    SetRingHitsPerKill(kRingHitsPerKillInRehearsal);
    game.Wait(kRehearsalSeconds);
    // Scales damage by wanted over measured loss. For 100 monsters the wanted loss is 20 * 8 = 160
    // monsters; if the rehearsal took 0.004, damage grows 40,000 times.
    SetStat("Damage", PlayerStats().Damage.Value() * killsPerSecond * kRehearsalSeconds / HealthLostOnField());
}

}  // namespace

void LateGame::Advance(HeadlessGame& game) {
    HeadlessGame::JumpToStage(kStage);
    UnlockEverySystem();
    GrowTree(game);
    BuySkills();
    TrainArcher();
    // After all purchases, because the hit that it measures depends on them.
    SetRingHitsPerKill(kRingHitsPerKill);
    game.Wait(1);
}

void LateGame::StartBusyRun(HeadlessGame& game, float seconds, int monsters) {
    // For 30 seconds the timer gets 38, of which the rehearsal uses 8.
    SetStat("Timer", kRehearsalSeconds + seconds);
    if (monsters > FieldCap()) SetFieldCap(monsters);
    SetStat("NumberOfMonsters", monsters);
    for (const auto& [name, value] : kSteadyStats) SetStat(name, value);
    UIManager::instance->ClickedOnStartRun();
    for (int tower = 0; tower < kTowers; ++tower) TowersManager::instance->CreateARandomTower();
    // The pointer is in place before the rehearsal, so that its attack is part of what is
    // measured.
    game.Point(kPointerPlace);
    SetPaceOfKills(game, kKillsPerSecondAndMonster * monsters);
}

void LateGame::KeepToTheRules() {
    if (PlayerStats().NumberOfMonsters.MaxTotal == FieldCap()) return;
    SetFieldCap(FieldCap());
    // A stat above the restored cap comes down to it, a lower one stays: with a cap of 150, 400
    // becomes 150 and 100 remains.
    SetStat("NumberOfMonsters", std::min(PlayerStats().NumberOfMonsters.Value(), FieldCap()));
}
