#include "run/services/floating_numbers_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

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

// Places tried in turn for a number that would stand on another, in its own widths (towards its drift) and heights:
// nearest first and above before aside, so that it keeps by its monster; the first clear one is taken, or else the one
// where it meets the fewest others.
constexpr Vec2 kRoomSteps[] = {{0, 1},   {1, 0}, {-1, 0}, {0, -1}, {0, 2}, {1, 1},  {-1, 1}, {1, -1},
                               {-1, -1}, {0, 3}, {2, 0},  {-2, 0}, {1, 2}, {-1, 2}, {0, 4}};
// Moments, in shares of its rise's time from its showing, at which a number must stand clear of the others.
// The last one is for its rest, where it grows as it fades.
constexpr float kRoomMoments[] = {0, 0.25f, 0.5f, 1, 1.5f};
// World units that no number's text reaches beyond its position over its life: its rise, drift, growth and half its
// width; those farther away are passed over at a glance.
constexpr float kFarthestTravel = 180;
// World units between a moved number and those it makes room for.
constexpr float kRoomGap = 2;

using Footprints = std::array<std::vector<Rect>, std::size(kRoomMoments)>;

Rect Union(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// The places, its own first, where a number may go, and the rectangle that it could cover from any of them.
std::pair<std::vector<Vec2>, Rect> RoomsFor(const TextSelfFloating& floater, const Rect& first) {
    const float riseTime = floater.RiseTime();
    const Vec2 step = first.Size() + Vec2{kRoomGap, kRoomGap};
    std::vector<Vec2> shifts{{0, 0}};
    Rect reach = first;
    for (const Vec2& place : kRoomSteps) {
        const Vec2 shift{place.x * step.x * floater.DriftSide(), place.y * step.y};
        if (floater.CanMove(shift)) shifts.push_back(shift);
    }
    for (const Vec2& shift : shifts) {
        for (const float moment : kRoomMoments) {
            const std::optional<Rect> rect = floater.FootprintAt(moment * riseTime, shift);
            if (rect) reach = Union(reach, *rect);
        }
    }
    return {shifts, reach};
}

// Whether a number must keep clear of another: a small hit, behind and soon faded, may be stood over by a larger one.
bool IsInTheWay(const TextSelfFloating& other, const TextSelfFloating& floater) {
    return &other != &floater && other.Owner().IsActive() && other.Owner().Parent() == floater.Owner().Parent() &&
           (!other.isBehind || floater.isBehind);
}

// Where the other live numbers beside this one will stand at each moment, as far as it could reach.
Footprints TakenAround(const TextSelfFloating& floater, const Rect& reach, std::span<TextSelfFloating* const> live) {
    const float riseTime = floater.RiseTime();
    const Vec2 travel{kFarthestTravel, kFarthestTravel};
    const Rect near{reach.min - travel, reach.max + travel};
    Footprints taken;
    for (const TextSelfFloating* other : live) {
        if (!IsInTheWay(*other, floater) || !near.Contains(other->Owner().Position())) continue;
        for (size_t i = 0; i < std::size(kRoomMoments); ++i) {
            const std::optional<Rect> rect = other->FootprintAt(kRoomMoments[i] * riseTime);
            if (rect && rect->Overlaps(reach)) taken[i].push_back(*rect);
        }
    }
    return taken;
}

int Clashes(const TextSelfFloating& floater, Vec2 shift, const Footprints& taken) {
    int clashes = 0;
    for (size_t i = 0; i < std::size(kRoomMoments); ++i) {
        const std::optional<Rect> rect = floater.FootprintAt(kRoomMoments[i] * floater.RiseTime(), shift);
        if (rect) clashes += std::ranges::count_if(taken[i], [&](const Rect& other) { return rect->Overlaps(other); });
    }
    return clashes;
}

TextSelfFloating& TakeFloater(std::string_view key, Object* parent, Vec2 position) {
    return ObjectPooler::instance->GiveMeObject(key, parent, position, false).Require<TextSelfFloating>();
}

}  // namespace

void FloatingNumbersManager::AwakeMe() {
    if (RegisterInstance()) HowManyActive_DamageNumbers = 0;
}

void FloatingNumbersManager::GenerateFloatingNumber(std::string_view ThingToShow, Vec2 Pos,
                                                    std::string_view WhichFloater) {
    if (WouldShowDamageFloater()) ShowCounted(WhichFloater, Pos, ThingToShow);
}

void FloatingNumbersManager::GenerateFloatingNumber(double Value, Vec2 Pos, std::string_view WhichFloater) {
    if (!WouldShowDamageFloater()) return;
    const bool isSmall = IsSmallHit(Value);
    ShowCounted(WhichFloater, Pos, MyExtensions::ToReadable(Value), isSmall);
}

void FloatingNumbersManager::ShowGain(Currencies currency, std::string_view amount, Vec2 position) {
    if (!WouldShowDamageFloater()) return;
    ShowCounted("GoldFloater", position, fmt::format("<sprite name={}>{}", EnumName(currency), amount));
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

void FloatingNumbersManager::ShowCounted(std::string_view key, Vec2 position, std::string_view text, bool isSmall) {
    TextSelfFloating& floater = TakeCountedFloater(key, position, isSmall);
    floater.TakeInfo(text);
    MakeRoom(floater);
}

// The manager's space is the world's, so that a shift measured on the screen moves a number as far.
void FloatingNumbersManager::MakeRoom(TextSelfFloating& floater) {
    const std::optional<Rect> first = floater.FootprintAt(0);
    if (!first) return;
    const auto [shifts, reach] = RoomsFor(floater, *first);
    const Footprints taken = TakenAround(floater, reach, counted_);
    Vec2 best{0, 0};
    int fewest = std::numeric_limits<int>::max();
    for (const Vec2& shift : shifts) {
        const int clashes = Clashes(floater, shift, taken);
        if (clashes < fewest) std::tie(best, fewest) = std::pair{shift, clashes};
        if (clashes == 0) break;
    }
    floater.MovePath(best);
}

TextSelfFloating& FloatingNumbersManager::TakeCountedFloater(std::string_view key, Vec2 position, bool isSmall) {
    const bool isAtHeart = std::ranges::count(kFloatingNumbersForHeartPositions, key) > 0;
    Object* parent = isAtHeart ? PlayerTakeDamageFloaterParent.Get() : &Owner();
    const Vec2 offset{Random::Looks().Range(-Randomization.x, Randomization.x),
                      Random::Looks().Range(-Randomization.y, Randomization.y)};
    TextSelfFloating& floater = TakeFloater(key, parent, position + offset);
    // Pruned first, so that a number gone and shown again since is listed once.
    std::erase_if(counted_, [](const TextSelfFloating* number) { return !number->isCounted; });
    floater.isCounted = true;
    counted_.push_back(&floater);
    floater.SetCrowded(++HowManyActive_DamageNumbers > kCrowd);
    floater.isBehind = isSmall;
    return floater;
}
