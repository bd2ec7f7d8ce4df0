/*
 * Writes two reports to help balance the game, both read from the records that DatabaseManager
 * holds. The first collects the tree nodes that cost ClearCurrency, sorts them by their cost at
 * level 1 and logs a line for each of their stats. The second walks items, archer, gems, tree,
 * shinies and well for one stat, and gathers what each grants in a dictionary of label and text.
 * Formulas are mostly shown as written; only the ClearCurrency cost is evaluated, for sorting and
 * for the total.
 */
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "root/helpers/collections.h"
#include "rules/database_manager.h"
#include "rules/equation.h"
#include "rules/expression_evaluator.h"

namespace {

std::string EntryOrNotAvailable(const std::vector<std::string>& formulas, size_t index) {
    return index < formulas.size() ? formulas[index] : "N/A";
}

// Tells two cases apart: nullopt means the node does not cost this currency, "N/A" that the
// currency is listed but has no formula at its index.
std::optional<std::string> CostFormula(const TreeNodeInfo& node, Currencies currency) {
    const auto found = std::ranges::find(node.NodeCostCurrencies, currency);
    if (found == node.NodeCostCurrencies.end()) return std::nullopt;
    return EntryOrNotAvailable(node.NodeCostEquation, found - node.NodeCostCurrencies.begin());
}

double FirstLevelCost(const std::string& formula) {
    // A plain number skips the formula parser and its rounding.
    if (const auto plain = ParseNumber<double>(Trim(formula))) return *plain;
    try {
        return Equation(formula).EvaluateEquation_Single(1, 0);
    } catch (const FormulaError&) {
        // Text that is no formula, such as the "N/A" of a missing entry, counts as free, so one
        // bad entry does not stop the report.
        return 0;
    }
}

// `node` points into the main tree's TreeNodes, so a row is valid only while that vector stays
// unchanged. `formula` is what gets printed, `cost` what gets sorted and summed.
struct ClearNode {
    const TreeNodeInfo* node;
    std::string formula;
    double cost;
};

std::vector<ClearNode> ClearNodesByCost() {
    std::vector<ClearNode> rows;
    for (const TreeNodeInfo& node : DatabaseManager::MainTree->TreeNodes) {
        if (const auto formula = CostFormula(node, Currencies::ClearCurrency)) {
            rows.push_back({&node, *formula, FirstLevelCost(*formula)});
        }
    }
    // Stable, so nodes of equal cost keep their order in the tree.
    std::ranges::stable_sort(rows, {}, &ClearNode::cost);
    return rows;
}

// Gives, for example, "DamageFlat + n*2 + G: 10 + CC: 5"; the G part is left out when the node
// costs no gold. `statIndex` must be a valid index into NodeStat.
std::string ClearNodeLine(const ClearNode& row, size_t statIndex) {
    const std::string gold = CostFormula(*row.node, Currencies::Gold).value_or("");
    return fmt::format("{} + {}{} + CC: {}\n", row.node->NodeStat[statIndex]->functionName(),
                       EntryOrNotAvailable(row.node->NodeValueEquation, statIndex), gold.empty() ? "" : " + G: " + gold,
                       row.formula);
}

// The places that grant one stat, by label. The values of a label that comes up twice are joined.
class StatSources {
public:
    // Collects everything at once, so `found` is complete after construction. `name` is kept as a
    // view and must outlive the object.
    StatSources(std::string_view name, StatsProperties kind) : name_(name), kind_(kind) {
        AddItemsAndArcher();
        AddGems();
        AddTree();
        AddShinies();
        AddWell();
    }

    SerializableDictionary<std::string, std::string> found;

private:
    void AddItemsAndArcher() {
        for (const ItemStat& entry : DatabaseManager::AllItemStats->Stats) {
            if (Matches(entry.Stat)) Add("Item", fmt::format("{} - {}", entry.Value.x, entry.Value.y));
        }
        for (const CharacterStatInfo* row : DatabaseManager::CharacterStatList) {
            if (Matches(row->Stat)) Add("Archer", row->ValueEquation);
        }
    }

    void AddGems() {
        for (const GemStatInfo* gemStat : DatabaseManager::GemStatList) {
            if (!Matches(gemStat->stat)) continue;
            for (const auto& [level, value] : gemStat->LevelsAndValues) {
                // A gem may carry values for levels at which it cannot have the stat; those are
                // not listed.
                if (gemStat->IsEligibleAtGemLevel(level)) Add(fmt::format("Gem{}", level), FormatGeneral(value));
            }
        }
    }

    void AddTree() {
        int count = 0;
        for (const TreeNodeInfo& node : DatabaseManager::MainTree->TreeNodes) {
            const std::string text = fmt::format("{} Lvl: {}", node.NodeValueEquation.front(), node.NodeMaxLevel);
            for (const StatInfo* stat : node.NodeStat) {
                // `count` advances only on a match, so the labels number the matches, TreeNode0,
                // TreeNode1 and so on, and not the nodes of the tree.
                if (Matches(stat)) Add(fmt::format("TreeNode{}", count++), text);
            }
        }
    }

    void AddShinies() {
        for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
            if (Matches(shiny->MainStat)) Add("ShinyMainStat", shiny->MainStatValueEquation);
        }
        for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
            if (Matches(shiny->ExtraStat)) Add("ShinyExtraStat", shiny->ExtraStatValueEquation);
        }
    }

    void AddWell() {
        const RecordList<WellInfo>& powers = DatabaseManager::WellList;
        for (const WellInfo* power : powers) AddTier("WellMainStat", power->MainStat, power->MainStatValue);
        for (const WellInfo* power : powers) AddTier("WellExtraStat", power->ExtraStat, power->ExtraStatValue);
    }

    // The label carries the stat's index and not the power, so the first stats of two powers,
    // worth 5 and 10, are joined under "WellMainStat0". `values` needs an entry for each matching
    // stat.
    void AddTier(std::string_view label, const std::vector<Ref<StatInfo>>& stats, const std::vector<double>& values) {
        for (size_t i = 0; i < stats.size(); ++i) {
            if (Matches(stats[i])) Add(fmt::format("{}{}", label, i), FormatGeneral(values[i]));
        }
    }

    // Name and kind must both agree; an unset stat matches nothing.
    bool Matches(const StatInfo* stat) const { return stat && stat->VariableName == name_ && stat->StatsProp == kind_; }

    void Add(std::string_view label, const std::string& text) {
        if (!found.TryAdd(label, text)) found[label] += "; " + text;
    }

    std::string_view name_;
    StatsProperties kind_;
};

}  // namespace

void DatabaseManager::TreeClearStageNodes() {
    std::string lines;
    double total = 0;
    for (const ClearNode& row : ClearNodesByCost()) {
        for (size_t i = 0; i < row.node->NodeStat.size(); ++i) {
            lines += ClearNodeLine(row, i);
            total += row.cost;
        }
    }
    Log::Info(fmt::format("Tree Clear Stage Nodes:\n{}\nTotal ClearCurrency Cost: {}", lines, FormatGeneral(total)));
}

void DatabaseManager::CheckValuesOfCertainStats(std::string_view statVariableName, StatsProperties statProp) {
    // The temporary StatSources lives until this statement ends, which keeps `found` valid during
    // the call.
    MyExtensions::Debug(StatSources(statVariableName, statProp).found,
                        fmt::format("Checking values of {} {}", statVariableName, EnumName(statProp)));
}
