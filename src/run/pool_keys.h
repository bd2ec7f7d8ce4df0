#pragma once

#include <string>
#include <vector>

// The sounds of a run that the code asks for by name.
std::vector<std::string> FieldSoundKeys();

// Throws DataError when a key that the code names has no template. Else a missing sound would only be silent, and a
// missing object would show no earlier than the stage that needs it.
void CheckPoolKeys();
