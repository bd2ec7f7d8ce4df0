/*
 * Sorts damage by its source and writes the collected pacing as text. SourceOf maps the name of a
 * hit to a DamageSource, under which the player adds up the health taken in a stage. Text prints
 * one table row per stage, with the shares of that health at its end, followed by the openings and
 * the milestones.
 */
#include "playtest/report.h"

#include <fmt/format.h>

namespace {

using enum DamageSource;

// By the beginning of the source's name; the first that fits.
constexpr std::pair<std::string_view, DamageSource> kSources[] = {
    {"mouse", Pointer}, {"Tower", Towers},  {"Archer_", Archer},   {"ArcherToxin", Archer}, {"IceShard", Archer},
    {"Archer", Skills}, {"Knight", Skills}, {"Lightning", Skills}, {"Vampire", Skills},
};

std::string StageLine(int stage, const StageReport& report) {
    std::string line = fmt::format("{:5} {:5} {:7.1f} {:6.0f} {:6} {:6} {:6} {:6} {:9.3g}", stage, report.runs,
                                   (report.endSeconds - report.startSeconds) / 60, report.endSeconds / 60,
                                   report.firstRunKills, report.purchases, report.playerLevel, report.damageLevel,
                                   report.goldInKills / std::max(report.kills, 1));
    // The columns follow the order of the DamageSource values, and the header in Text names them
    // in that order. Change both together.
    for (const DamageSource source : EnumValues<DamageSource>()) {
        line += fmt::format(" {:6.0f}%", 100 * report.Share(source));
    }
    return line + "\n";
}

}  // namespace

DamageSource SourceOf(std::string_view hitSource) {
    for (const auto& [beginning, source] : kSources) {
        // Order decides here: "Archer_" and "ArcherToxin" stand before the shorter "Archer", so
        // "Archer_1" counts for the archer, while other names that begin with "Archer" count as
        // skills.
        if (hitSource.starts_with(beginning)) return source;
    }
    return Other;
}

// If the pointer took 3 of 4 monsters' worth of health, its share is 0.75, printed as 75%. A
// source without hits, or a stage without damage, gives 0.
double StageReport::Share(DamageSource source) const {
    double total = 0;
    for (const auto& [each, health] : healthTaken) total += health;
    return healthTaken.contains(source) && total > 0 ? healthTaken.at(source) / total : 0;
}

std::string Report::Text() const {
    std::string text =
        "stage  runs minutes  total  first bought  level Damage gold/kill pointer  skills  archer  towers   other\n";
    for (const auto& [stage, report] : stages) text += StageLine(stage, report);
    for (const auto& [name, stage, seconds] : openings) {
        text += fmt::format("opened {} at stage {} after {:.0f} min\n", name, stage, seconds / 60);
    }
    // Milestones that were not reached have no value, and their lines are left out.
    if (firstPurchaseSeconds) text += fmt::format("first purchase after {:.0f} s\n", *firstPurchaseSeconds);
    if (endingSeconds) text += fmt::format("ending after {:.0f} min and {} boss runs\n", *endingSeconds / 60, bossRuns);
    return text + fmt::format("most runs in a row without a purchase: {}\n", mostRunsWithoutPurchase);
}
