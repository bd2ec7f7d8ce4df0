/*
 * Ties skills to the children of a parent object by their OrderOfAppearance. Check runs over the
 * loaded skills first and throws on a mismatch, so that PlaceOf can later index the children
 * directly.
 */
#include "run/skills/skill_places.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "root/helpers/interface_helpers.h"
#include "rules/database_manager.h"

namespace {

constexpr std::size_t kRowsOfASkill = 4;

// The reasons are tested in turn and the first one found throws, so one error is reported at a
// time.
void CheckSkill(const SkillDetailInfo& skill, int places) {
    const auto fail = [&skill](std::string_view reason) {
        throw DataError(fmt::format("The skill \"{}\" {}", skill.functionName, reason));
    };
    if (skill.OrderOfAppearance < 0 || skill.OrderOfAppearance >= places) fail("has no place at its OrderOfAppearance");
    if (!skill.Projectile || !skill.SpecialProjectile) fail("needs a Projectile and a SpecialProjectile");
    // The skill bar takes the last of these rows for the special, so a missing or extra row would
    // shift that meaning.
    if (skill.StatValueCostEquations.size() != kRowsOfASkill) fail(fmt::format("needs {} upgrade rows", kRowsOfASkill));
}

}  // namespace

namespace SkillPlaces {

void Check(const Object& parent) {
    const auto& skills = DatabaseManager::SkillDetailList;
    const int places = static_cast<int>(parent.Children().size());
    for (const SkillDetailInfo* skill : skills) CheckSkill(*skill, places);
    for (int place = 0; place < places; ++place) {
        // With each order already in range, one claim per place means that skills and children
        // pair off. Orders 0, 1, 1 over three children fail at place 1, which has two claims.
        const auto claims = std::ranges::count(skills, place, &SkillDetailInfo::OrderOfAppearance);
        if (claims == 1) continue;
        throw DataError(fmt::format("\"{}\" needs one skill with OrderOfAppearance {}, and there are {}",
                                    parent.Children()[place]->Path(), place, claims));
    }
}

// Relies on Check having passed for this parent.
Object& PlaceOf(const SkillDetailInfo& skill, const Object& parent) {
    return *parent.Children().at(skill.OrderOfAppearance);
}

void ShowIcon(const SkillDetailInfo& skill, Object& icon, float side) {
    auto& image = icon.Require<Image>();
    image.sprite = skill.icon;
    image.color = skill.iconColor;
    // Comes after the sprite is set, since the fitting works on the image as it is now.
    FunctionsNeeded::ConstrainImageSize(icon, image, side, side);
}

}  // namespace SkillPlaces
