#pragma once

#include <string>

#include "root/helpers/number_text.h"
#include "root/save/enums.h"

// As markup.
inline std::string CurrencyIcon(Currencies currency) {
    return "<sprite name=" + std::string(EnumName(currency)) + ">";
}

// A readable amount behind its currency's icon.
inline std::string PriceText(Currencies currency, double amount) {
    return CurrencyIcon(currency) + MyExtensions::ToReadable(amount);
}

// The same with every digit written out.
inline std::string WholePriceText(Currencies currency, int amount) {
    return CurrencyIcon(currency) + std::to_string(amount);
}
