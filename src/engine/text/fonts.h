#pragma once

#include "engine/text/text_style.h"

class Typeface;

// The system's fonts that the game is set in. Each is opened when a character first needs it.
namespace Fonts {

// For start-up: fails with a line that names the font which is not installed.
void Check();

// The first of the font's typefaces that has the character; its own when none has.
Typeface& For(Font font, char32_t code);

}  // namespace Fonts
