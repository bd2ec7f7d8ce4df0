#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/singleton.h"
#include "root/save/enums.h"
#include "run/services/number_paths.h"

class Object;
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

    // A counted number that goes back to the pool leaves the count.
    void Uncount(const TextSelfFloating& number);
    // A number that is destroyed is no longer looked at, though it stays in the count.
    void Forget(const TextSelfFloating& number);

    // Neither gated nor counted.
    void GenerateUIFloatingNumber(std::string_view ThingToShow, Vec2 Pos, bool isPositive);

private:
    void ShowCounted(std::string_view key, Vec2 position, std::string_view text, bool isSmall = false);
    TextSelfFloating& TakeCountedFloater(std::string_view key, Vec2 position, bool isSmall);
    // Moves a number just shown out of the way of the live ones around it, without a draw of chance. Gives the path
    // that it takes then, or an empty one when it shows nothing.
    Rect MakeRoom(TextSelfFloating& floater);
    // Whether a hit is small beside the largest of the last moment, which it may become.
    bool IsSmallHit(double value);

    // The paths of the numbers counted alive, and of those gone since: making room looks through those near the new
    // one rather than through every pooled one.
    NumberPaths paths_;
    // Where those beside the number being shown will stand at each moment at which it must keep clear of them: kept
    // from one showing to the next, as a busy frame shows dozens.
    std::array<std::vector<Rect>, 5> takenAround_;
    std::vector<const NumberPaths::Entry*> near_;  // those that may be in the way of the number being shown
    double largestHit_ = 0;
    double largestHitTime_ = -1e9;
};
