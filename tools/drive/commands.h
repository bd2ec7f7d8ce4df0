#pragma once

#include <string>
#include <string_view>

class HeadlessGame;

// Carries out one line of a script and gives its answer, a line of JSON. A refused command changes nothing.
std::string Answer(HeadlessGame& game, std::string_view line);
