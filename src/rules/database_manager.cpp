/*
 * Fills the static lists and dictionaries of DatabaseManager from the definition files. AwakeMe
 * starts it: ListingAndDictionaring has a Loader load the records and queue one step for each,
 * then Finish checks their references and runs the steps, which enter the records. The lists and
 * dictionaries hold bare pointers to records kept elsewhere, so a callback empties them when the
 * scene ends.
 */
#include "rules/database_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "rules/definition_checks.h"

REGISTER_COMPONENT(DatabaseManager);

// The values add up to 10003.4, so none of them is a percentage.
const SerializableDictionary<Rarity, float> DatabaseManager::RarityChanceToDrop{
    {Rarity::Normal, 8100},  {Rarity::Rare, 1660}, {Rarity::Epic, 200},
    {Rarity::Legendary, 40}, {Rarity::Mythic, 3},  {Rarity::Eternal, 0.4f},
};

const SerializableDictionary<ShinyRarity, float> DatabaseManager::ShinyRarityChanceToDrop{
    {ShinyRarity::Normal, 75},
    {ShinyRarity::Rare, 20},
    {ShinyRarity::Epic, 5},
};

namespace {

// Loads records and hands each to `enter` with its name. Any fault comes out as a DataError that names the file.
class Loader {
public:
    // Loads at once but puts off the check and the entering until Finish. The step keeps a
    // reference to the record, which must stay in place until then.
    template <class Record>
    void One(const std::string& path, auto enter) {
        const std::string file = "definitions/" + path;
        Record& record = Records<Record>::Load(file);
        // The name is what follows the last slash. For "MainTree", which has none, rfind gives
        // npos, and adding 1 wraps it to 0, so the whole path is the name.
        steps_.emplace_back(file, [&record, enter, name = path.substr(path.rfind('/') + 1)] {
            CheckDefinition(record);
            enter(record, name);
        });
    }

    template <class Record>
    void Folder(const std::string& folder, auto enter) {
        for (const std::string& name : DataFolder::List("definitions/" + folder))
            One<Record>(folder + "/" + name, enter);
    }

    // A folder whose records are known by their names.
    template <class Record>
    void Named(const std::string& folder, std::string Record::*nameField, RecordList<Record>& list,
               RecordDict<Record>& dict) {
        // The list and the dictionary are captured by reference and filled during Finish, so they
        // must outlive the Loader's steps.
        Folder<Record>(folder, [nameField, &list, &dict](Record& record, const std::string& name) {
            record.*nameField = name;
            list.push_back(&record);
            dict.Add(name, &record);
        });
    }

    // Records are entered only now, when everything that they refer to is known to be there.
    void Finish() {
        CheckRecordReferences();
        // Steps run in the order of loading. The first that throws ends the loop, and what was
        // entered before it stays entered.
        for (const auto& [file, step] : steps_) {
            try {
                step();
            } catch (const std::exception& fault) {
                throw DataError(fmt::format("{}.json: {}", file, fault.what()));
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::function<void()>>> steps_;
};

using Database = DatabaseManager;

// The key comes from the record's own functionName(), not from the file name; EnterStat does the
// same.
void EnterEnemy(const EnemyInfo& enemy, const std::string&) {
    Database::EnemyList.push_back(&enemy);
    Database::EnemyDict.Add(enemy.functionName(), &enemy);
}

void EnterStat(const StatInfo& stat, const std::string&) {
    Database::StatsDict.Add(stat.functionName(), &stat);
}

// Keyed by the number in the record, so the file's name plays no part.
void EnterLevel(const LevelInfo& level, const std::string&) {
    Database::LevelDict.Add(level.Level, &level);
}

void EnterShiny(ShinyInfo& shiny, const std::string& name) {
    shiny.FunctionName = name;
    Database::ShinyList.push_back(&shiny);
    Database::ShinyDict.Add(name, &shiny);
    // A SkinID need be unique only among shinies with the same isSlimeShiny. AwakeMe has put both
    // groups in place before this runs.
    if (!Database::ShinyDict_SkinID[shiny.isSlimeShiny].TryAdd(shiny.SkinID, &shiny)) {
        throw DataError(fmt::format("another shiny of its group has the SkinID {}", shiny.SkinID));
    }
}

void EnterItemStats(ItemStatsInfo& catalogue, const std::string&) {
    // Set before AwakeMe, so that code it calls can already reach the catalogue through the
    // database.
    Database::AllItemStats = &catalogue;
    catalogue.AwakeMe();
}

void EnterTree(TreeInfo& tree, const std::string&) {
    Database::MainTree = &tree;
    tree.LinkNodes();
}

// Assigns each member a fresh value of its own type, which for the pointers AllItemStats and
// MainTree is null.
template <class... Members>
void Reset(Members&... members) {
    ((members = Members{}), ...);
}

// The records themselves end with the scene.
const bool kEmptiesAtSceneEnd = AtSceneEnd([] {
    Reset(Database::EnemyList, Database::EnemyDict, Database::StatsDict, Database::LevelDict);
    Reset(Database::AzrarList, Database::AzrarDict, Database::ProjectileList, Database::ProjectileDict);
    Reset(Database::ShinyList, Database::ShinyDict, Database::ShinyDict_SkinID);
    Reset(Database::SkillDetailList, Database::SkillDetailDict, Database::TowerList, Database::TowerDict);
    Reset(Database::GroundClickableList, Database::GroundClickableDict, Database::WellList, Database::WellDict);
    Reset(Database::CharacterStatList, Database::CharacterStatDict, Database::GemStatList, Database::GemStatDict);
    Reset(Database::AutomatorList, Database::AutomatorDict, Database::AllItemStats, Database::MainTree);
});

}  // namespace

void DatabaseManager::AwakeMe() {
    // Both groups must exist before loading, as EnterShiny looks them up; the assignment also
    // drops earlier content.
    ShinyDict_SkinID = {{true, {}}, {false, {}}};
    ListingAndDictionaring();
    // Being stable, the sort leaves automators with equal OrderOfAppearance in the order of
    // loading.
    std::ranges::stable_sort(AutomatorList, {}, &AutomatorInfo::OrderOfAppearance);
    // Named filled the dictionary in the order of loading, so it is filled again to follow the
    // sorted list.
    AutomatorDict.Clear();
    for (const AutomatorInfo* function : AutomatorList) AutomatorDict.Add(function->FunctionName, function);
}

void DatabaseManager::ListingAndDictionaring() {
    Loader load;
    load.Folder<EnemyInfo>("EnemyInfos", EnterEnemy);
    load.Folder<StatInfo>("StatInfos", EnterStat);
    load.Folder<LevelInfo>("LevelInfos", EnterLevel);
    load.Named("AzrarInfos", &AzrarInfo::FunctionName, AzrarList, AzrarDict);
    load.Named("ProjectileInfos", &ProjectileInfo::functionName, ProjectileList, ProjectileDict);
    load.Folder<ShinyInfo>("ShinyInfos", EnterShiny);
    load.Named("SkillDetailInfos", &SkillDetailInfo::functionName, SkillDetailList, SkillDetailDict);
    load.Named("GroundClickableInfos", &GroundClickableInfo::functionName, GroundClickableList, GroundClickableDict);
    load.One<ItemStatsInfo>("_SingleObjectInfos/AllItemStatsInfos", EnterItemStats);
    load.Named("CharacterStatInfos", &CharacterStatInfo::FunctionName, CharacterStatList, CharacterStatDict);
    load.Named("GemStatInfos", &GemStatInfo::functionName, GemStatList, GemStatDict);
    load.Named("WellInfos", &WellInfo::FunctionName, WellList, WellDict);
    load.Named("TowerInfos", &TowerInfo::functionName, TowerList, TowerDict);
    load.Named("AutomatorInfos", &AutomatorInfo::FunctionName, AutomatorList, AutomatorDict);
    // Queued last, so LinkNodes runs when the other records are already in their lists and
    // dictionaries.
    load.One<TreeInfo>("MainTree", EnterTree);
    // Until this call nothing has been entered; without it the database would stay empty.
    load.Finish();
}
