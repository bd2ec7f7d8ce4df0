#pragma once

#include <string>

#include "root/helpers/number_text.h"
#include "root/save/enums.h"

// An amount behind its currency's icon, as markup.
inline std::string PriceText(Currencies currency, double amount) {
    return "<sprite name=" + std::string(EnumName(currency)) + ">" + MyExtensions::ToReadable(amount);
}
