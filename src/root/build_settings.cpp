/*
 * Replaces the shared settings with those read from settings.json, and refuses an empty Key.
 */
#include "root/build_settings.h"

#include "engine/core/data.h"

BuildSettings BuildSettings::current;

void BuildSettings::Load() {
    current = ReadDataFile<BuildSettings>("settings.json");
    if (current.Key.empty()) throw DataError("settings.json: Key: the save file needs a pass phrase");
}
