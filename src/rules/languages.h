#pragma once

#include "engine/core/named_enum.h"

// The numbers are stored in the save file.
NAMED_ENUM(Languages, English, Portuguese, French, German, Russian, Chinese, Spanish, Japanese, Italian, Korean, Czech,
           Polish, Turkish, Ukrainian);

inline constexpr int kLanguageCount = static_cast<int>(Languages::Ukrainian) + 1;
