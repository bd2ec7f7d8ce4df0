#pragma once

struct playerData;

// Throws DamagedSave for a value that the game would fail on later: one that it uses as an index, looks up, loops
// over or divides by. Whatever play itself can lead to must pass, or the game would refuse a save of its own.
void CheckRecord(const playerData& record);
