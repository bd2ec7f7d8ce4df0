#include "run/services/floating_numbers_manager.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/helpers/number_text.h"
#include "root/save/player_data.h"
#include "run/services/object_pooler.h"
#include "run/services/text_self_floating.h"

REGISTER_COMPONENT(FloatingNumbersManager);

namespace {

struct LoadStep {
    int aboveCount;
    float dropChance;
};

constexpr LoadStep kLoadSteps[] = {{300, 95}, {250, 80}, {200, 60}, {150, 25}, {100, 11}};

constexpr std::string_view kFloatingNumbersForHeartPositions[] = {"PlayerTakeDamageFloater",
                                                                  "PlayerRegenHealthFloater"};
constexpr float kUIFloaterScatter = 10;

// Beyond this many, numbers are set smaller, or they would bury the field.
constexpr int kCrowd = 10;
// A hit below this share of the largest shown in the last kLargestHitSeconds is drawn behind and fades soon.
constexpr double kSmallHitShare = 0.1;
constexpr double kLargestHitSeconds = 1;

TextSelfFloating& TakeFloater(std::string_view key, Object* parent, Vec2 position) {
    return ObjectPooler::instance->GiveMeObject(key, parent, position, false).Require<TextSelfFloating>();
}

}  // namespace

void FloatingNumbersManager::AwakeMe() {
    if (RegisterInstance()) HowManyActive_DamageNumbers = 0;
}

void FloatingNumbersManager::GenerateFloatingNumber(std::string_view ThingToShow, Vec2 Pos,
                                                    std::string_view WhichFloater) {
    if (WouldShowDamageFloater()) TakeCountedFloater(WhichFloater, Pos).TakeInfo(ThingToShow);
}

void FloatingNumbersManager::GenerateFloatingNumber(double Value, Vec2 Pos, std::string_view WhichFloater) {
    if (!WouldShowDamageFloater()) return;
    TakeCountedFloater(WhichFloater, Pos, IsSmallHit(Value)).TakeInfo(MyExtensions::ToReadable(Value));
}

void FloatingNumbersManager::ShowGain(Currencies currency, std::string_view amount, Vec2 position) {
    if (!WouldShowDamageFloater()) return;
    TakeCountedFloater("GoldFloater", position).TakeInfo(fmt::format("<sprite name={}>{}", EnumName(currency), amount));
}

bool FloatingNumbersManager::WouldShowDamageFloater() const {
    if (!Player().isDamageFloatingShown) return false;
    for (const LoadStep& step : kLoadSteps) {
        if (HowManyActive_DamageNumbers > step.aboveCount) return !FunctionsNeeded::IsHappened(step.dropChance);
    }
    return true;
}

void FloatingNumbersManager::GenerateUIFloatingNumber(std::string_view ThingToShow, Vec2 Pos, bool isPositive) {
    const Vec2 offset = kUIFloaterScatter * Random::Looks().InsideUnitCircle();
    TextSelfFloating& floater = TakeFloater("UIFloater", UIFloaterParent, Pos + offset);
    floater.OriginalColor = isPositive ? PositiveColor : NegativeColor;
    floater.TakeInfo(ThingToShow);
}

bool FloatingNumbersManager::IsSmallHit(double value) {
    if (value >= largestHit_ || Time::now - largestHitTime_ > kLargestHitSeconds) {
        largestHit_ = value;
        largestHitTime_ = Time::now;
    }
    return value < largestHit_ * kSmallHitShare;
}

TextSelfFloating& FloatingNumbersManager::TakeCountedFloater(std::string_view key, Vec2 position, bool isSmall) {
    const bool isAtHeart = std::ranges::count(kFloatingNumbersForHeartPositions, key) > 0;
    Object* parent = isAtHeart ? PlayerTakeDamageFloaterParent.Get() : &Owner();
    const Vec2 offset{Random::Looks().Range(-Randomization.x, Randomization.x),
                      Random::Looks().Range(-Randomization.y, Randomization.y)};
    TextSelfFloating& floater = TakeFloater(key, parent, position + offset);
    floater.isCounted = true;
    floater.SetCrowded(++HowManyActive_DamageNumbers > kCrowd);
    floater.isBehind = isSmall;
    return floater;
}
