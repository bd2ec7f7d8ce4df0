#pragma once

#include <memory>
#include <string>
#include <string_view>

struct playerData;

// The record as indented JSON in which every object, map and list carries a "$type" tag.
std::string WriteSaveText(const playerData& record);

// Members are set in the text's order; those that it lacks keep their defaults, and unknown ones are skipped. Only a
// member's declared type is ever created: another tag, like any value that does not fit its member, throws DamagedSave.
std::unique_ptr<playerData> ReadSaveText(std::string_view text);
