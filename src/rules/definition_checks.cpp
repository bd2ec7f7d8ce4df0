/*
 * Turns a broken rule in a definition record into a DataError. Each overload tests one kind of
 * record, sharing the helpers of the unnamed namespace for references, list lengths, conditions
 * and formulas. The first broken rule throws, so what follows it in that record stays untested.
 * The reasons tell what is wrong but not which file it is in.
 */
#include "rules/definition_checks.h"

#include <algorithm>

#include "rules/expression_evaluator.h"

namespace {

void Require(bool holds, const std::string& reason) {
    if (!holds) throw DataError(reason);
}

void RequireStat(Ref<StatInfo> stat, const std::string& field) {
    Require(stat, field + " must name a stat");
}

// Only the lengths count, so two empty lists pass.
void RequireParallel(const auto& list, const auto& other, const std::string& fields) {
    Require(list.size() == other.size(), fields + " differ in length");
}

void RequireStatsWithValues(const std::vector<Ref<StatInfo>>& stats, const auto& values, const std::string& field) {
    for (const Ref<StatInfo> stat : stats) RequireStat(stat, field);
    RequireParallel(stats, values, field + " and its values");
}

// A list is read only at the element that the level picks, so each is tried. A record may leave a formula empty.
void CheckFormula(const std::string& formula) {
    // A formula holding [5,10,20] has two commas and is tried at levels 1, 2 and 3; one without a
    // bracket is tried at level 1 alone.
    const std::size_t levels = formula.find('[') == formula.npos ? 1 : std::ranges::count(formula, ',') + 1;
    try {
        for (std::size_t level = 1; level <= levels && !formula.empty(); ++level)
            ExpressionEvaluator::Evaluate(formula, level);
    } catch (const FormulaError& error) {
        // Converted so that callers meet one exception type, with the formula quoted in the
        // reason.
        throw DataError("the formula \"" + formula + "\": " + error.what());
    }
}

void CheckFormulas(const std::vector<std::string>& formulas) {
    std::ranges::for_each(formulas, CheckFormula);
}

// AzrarCondition::IsMet dereferences Azrar for this kind alone, so the other kinds may leave it
// out.
void CheckCondition(const AzrarCondition& condition) {
    Require(condition.kind != ConditionKind::Cond_PrevAzrar || condition.Azrar, "Cond_PrevAzrar must name an Azrar");
}

bool IsPlayerStat(std::string_view name) {
    // Each STAT entry of the include becomes its second argument as a string, so a stat added
    // there is accepted here without another edit.
    static constexpr std::string_view kNames[] = {
#define STAT(Kind, name, ...) #name,
#include "rules/stats/player_stats.inc"
#undef STAT
    };
    return std::ranges::count(kNames, name) > 0;
}

}  // namespace

// StatInfo::Apply passes VariableName on as text, so a misspelt name gets past the compiler and is
// caught here.
void CheckDefinition(const StatInfo& stat) {
    Require(IsPlayerStat(stat.VariableName), "the player has no stat \"" + stat.VariableName + "\"");
}

void CheckDefinition(const AzrarInfo& button) {
    RequireParallel(button.CostEquation, button.CostCurrencies, "CostEquation and CostCurrencies");
    for (const Ref<StatInfo> stat : button.Stats) RequireStat(stat, "Stats");
    Require(button.ValueEquation.size() <= button.Stats.size() || button.FunctionName != "Damage",
            "each ValueEquation needs one of Stats");
    std::ranges::for_each(button.Conditions, CheckCondition);
    CheckFormulas(button.ValueEquation);
    CheckFormulas(button.CostEquation);
}

// Comparing both other lists with Armored_ExtraStat makes all three equally long.
void CheckDefinition(const ShinyInfo& shiny) {
    RequireParallel(shiny.Armored_ExtraStat, shiny.Armored_ExtraStatValueEquation, "Armored_ExtraStat and its values");
    RequireParallel(shiny.Armored_ExtraStat, shiny.Armored_ExtraStatUnlockCount, "Armored_ExtraStat and its counts");
    CheckFormulas({shiny.MainStatValueEquation, shiny.ExtraStatValueEquation});
    CheckFormulas(shiny.Armored_ExtraStatValueEquation);
}

void CheckDefinition(const SkillDetailInfo& skill) {
    for (const StatValueCostEquations& row : skill.StatValueCostEquations) {
        RequireStat(row.stat, "each upgrade row");
        CheckFormulas({row.valueEquation, row.costEquation});
    }
}

// ItemStatsInfo::AwakeMe dereferences the Stat of every entry, so this check has to come before
// it.
void CheckDefinition(const ItemStatsInfo& catalogue) {
    for (const ItemStat& entry : catalogue.Stats) {
        RequireStat(entry.Stat, "each of Stats");
        CheckCondition(entry.Condition);
    }
}

// The two AboveDefaultMax formulas may be empty, for a maximum that cannot be raised; CheckFormula
// lets them through.
void CheckDefinition(const CharacterStatInfo& row) {
    RequireStat(row.Stat, "Stat");
    CheckFormulas({row.ValueEquation, row.ValueEquation_AboveDefaultMax});
    CheckFormulas({row.CostEquation, row.CostEquation_AboveDefaultMax});
}

void CheckDefinition(const AutomatorInfo& function) {
    CheckFormulas({function.ValueEquation, function.CostEquation});
}

void CheckDefinition(const GemStatInfo& gemStat) {
    RequireStat(gemStat.stat, "stat");
    CheckCondition(gemStat.Condition);
}

void CheckDefinition(const WellInfo& power) {
    RequireStatsWithValues(power.MainStat, power.MainStatValue, "MainStat");
    RequireStatsWithValues(power.ExtraStat, power.ExtraStatValue, "ExtraStat");
    RequireStatsWithValues(power.NextStat, power.NextStatValue, "NextStat");
}

void CheckDefinition(const TreeInfo& tree) {
    for (const TreeNodeInfo& node : tree.TreeNodes) {
        const std::string place = "node '" + node.nodeID + "': ";
        // RequireStatsWithValues accepts an empty list, so the need for at least one stat is
        // tested on its own.
        Require(!node.NodeStat.empty(), place + "NodeStat is empty");
        RequireStatsWithValues(node.NodeStat, node.NodeValueEquation, place + "NodeStat");
        RequireParallel(node.NodeCostEquation, node.NodeCostCurrencies, place + "NodeCostEquation and its currencies");
        CheckFormulas(node.NodeValueEquation);
        CheckFormulas(node.NodeCostEquation);
    }
}
