#pragma once

class HeadlessGame;

// A game far into the endless stages, made of the shipped definitions. For measuring, and for tests that need
// everything at once.
namespace LateGame {

inline constexpr int kStage = 60;
inline constexpr int kMonsters = 100;
inline constexpr int kMostMonsters = 400;  // beyond the rules' cap, for measuring how costs grow
inline constexpr int kTowers = 50;

// Takes a new player to kStage with every system, the tree so far, the four skills and the archer. Ends in the menu.
void Advance(HeadlessGame& game);

// Starts the busiest run that this player can have: a field that stays full of monsters and towers, under the
// pointer's attack. Plays its first seconds, and leaves `seconds` to go. More monsters than the rules allow lift their
// cap in this game alone.
void StartBusyRun(HeadlessGame& game, float seconds, int monsters = kMonsters);

// Puts the rules' cap back, before the game is saved: a save holds the caps of its stats.
void KeepToTheRules();

}  // namespace LateGame
