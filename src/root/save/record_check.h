#pragma once

struct playerData;

// Throws DamagedSave for a value that the game would fail on later: one that it uses as an index, looks up, loops
// over or divides by. Whatever play itself can lead to must pass, or the game would refuse a save of its own; so
// must a member left at its default and the name of a definition that is no more, wherever the game can do without.
void CheckRecord(const playerData& record);
