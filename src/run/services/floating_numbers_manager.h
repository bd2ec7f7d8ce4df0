#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/singleton.h"
#include "root/save/enums.h"

class Object;
class TextSelfFloating;

// A number counted alive, with what making room asks of every one at a glance, so that the few beside a new number are
// the only ones fetched from memory.
struct CountedNumber {
    TextSelfFloating* number;
    const Object* parent;
    Rect path;         // what it covers over the rest of its life, once room has been made for it
    double returnsAt;  // until then it is surely still counted, unless it went back to the pool early
    bool isBehind;
};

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
    void ShowCounted(std::string_view key, Vec2 position, std::string_view text, bool isSmall = false);
    TextSelfFloating& TakeCountedFloater(std::string_view key, Vec2 position, bool isSmall);
    // Moves a number just shown out of the way of the live ones around it, without a draw of chance.
    void MakeRoom(TextSelfFloating& floater);
    // Whether a hit is small beside the largest of the last moment, which it may become.
    bool IsSmallHit(double value);

    // The numbers counted alive, and those gone since the last one was shown: making room looks through these rather
    // than through every pooled one.
    std::vector<CountedNumber> counted_;
    // Where those beside the number being shown will stand at each moment at which it must keep clear of them: kept
    // from one showing to the next, as a busy frame shows dozens.
    std::array<std::vector<Rect>, 5> takenAround_;
    double largestHit_ = 0;
    double largestHitTime_ = -1e9;
};
