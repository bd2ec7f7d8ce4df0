#pragma once

#include <string_view>

class Scene;

// Fills an empty scene with a message and a button that quits. The game draws its own box, because the system's needs
// fonts or programs that many desktops lack.
void LoadMessageBox(Scene& scene, std::string_view message);
