#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/singleton.h"
#include "root/save/enums.h"

class TextSelfFloating;

// Shows the texts that rise from hits and gains, and drops more of them the more are alive.
class FloatingNumbersManager : public Singleton<FloatingNumbersManager> {
public:
    Vec2 Randomization;  // half-widths of a floater's random offset
    Handle<Object> UIFloaterParent;
    Handle<Object> PlayerTakeDamageFloaterParent;
    Color PositiveColor;
    Color NegativeColor;

    int HowManyActive_DamageNumbers = 0;

    void Fields(auto& field) {
        field("Randomization", Randomization);
        field("UIFloaterParent", UIFloaterParent);
        field("PlayerTakeDamageFloaterParent", PlayerTakeDamageFloaterParent);
        field("PositiveColor", PositiveColor);
        field("NegativeColor", NegativeColor);
    }

    void AwakeMe();

    void GenerateFloatingNumber(std::string_view ThingToShow, Vec2 Pos, std::string_view WhichFloater);
    void GenerateFloatingNumber(double Value, Vec2 Pos, std::string_view WhichFloater);
    // The amount behind its currency's icon.
    void ShowGain(Currencies currency, std::string_view amount, Vec2 position);
    // Under load this is a roll of chance.
    bool WouldShowDamageFloater() const;

    // Neither gated nor counted.
    void GenerateUIFloatingNumber(std::string_view ThingToShow, Vec2 Pos, bool isPositive);

private:
    TextSelfFloating& TakeCountedFloater(std::string_view key, Vec2 position, bool isSmall = false);
    // Whether a hit is small beside the largest of the last moment, which it may become.
    bool IsSmallHit(double value);

    double largestHit_ = 0;
    double largestHitTime_ = -1e9;
};
