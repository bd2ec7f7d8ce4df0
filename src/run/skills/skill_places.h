#pragma once

class Object;
struct SkillDetailInfo;

// The skill bar and the skills screen both give child k of a parent to the skill whose OrderOfAppearance is k.
namespace SkillPlaces {

// Throws DataError, naming the place or the skill, unless the children and the skills pair off and each is complete.
void Check(const Object& parent);
Object& PlaceOf(const SkillDetailInfo& skill, const Object& parent);

// Shows the skill's tinted icon on the object's Image, shrunk to fit a square of that side.
void ShowIcon(const SkillDetailInfo& skill, Object& icon, float side);

}  // namespace SkillPlaces
