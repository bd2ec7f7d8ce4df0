#pragma once

#include <string>
#include <string_view>

// One hit.
struct DamageData {
    DamageData() = default;
    DamageData(double amount, bool IsCrit, std::string_view source) { Set(amount, IsCrit, source); }

    void Set(double amount, bool IsCrit, std::string_view source) {
        baseDamageAmount = DamageAmount = amount;
        IsCritical = IsCrit;
        additionalInfo = source;
    }

    // Hits have no spread: the amount stays as it is.
    void RandomizeDamage() const {}

    double baseDamageAmount = 0;
    double DamageAmount = 0;  // The receiver may change it before applying it.
    bool IsCritical = false;
    std::string additionalInfo;  // What dealt the hit.
};
