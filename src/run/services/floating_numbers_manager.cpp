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
// World units between a moved number and those it makes room for.
constexpr float kRoomGap = 2;

Rect Union(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

constexpr std::size_t kMoments = std::size(kRoomMoments);
using Footprint = std::array<std::optional<Rect>, kMoments>;

// A place where a number may go, and where it would stand then at each moment.
struct Room {
    Vec2 shift;
    Footprint footprint;
};
// Its own place first, then those of the steps that it may take.
struct Rooms {
    std::array<Room, 1 + std::size(kRoomSteps)> rooms;
    std::size_t count = 0;
    Rect reach;  // that it could cover from any of them

    std::span<const Room> All() const { return {rooms.data(), count}; }
};

using Moments = std::array<TextSelfFloating::Moment, kMoments>;

void Add(Rooms& rooms, const TextSelfFloating& floater, const Moments& moments, Vec2 shift) {
    Room& room = rooms.rooms[rooms.count++];
    room.shift = shift;
    for (std::size_t i = 0; i < kMoments; ++i) {
        room.footprint[i] = floater.FootprintAt(moments[i], shift);
        if (room.footprint[i]) rooms.reach = Union(rooms.reach, *room.footprint[i]);
    }
}

Rooms RoomsFor(const TextSelfFloating& floater, const Rect& first) {
    const Vec2 step = first.Size() + Vec2{kRoomGap, kRoomGap};
    Moments moments;
    for (std::size_t i = 0; i < kMoments; ++i) moments[i] = floater.MomentAt(kRoomMoments[i] * floater.RiseTime());
    Rooms rooms;
    rooms.reach = first;
    Add(rooms, floater, moments, {0, 0});
    for (const Vec2& place : kRoomSteps) {
        const Vec2 shift{place.x * step.x * floater.DriftSide(), place.y * step.y};
        if (floater.CanMove(shift)) Add(rooms, floater, moments, shift);
    }
    return rooms;
}

// Whether a number may have to keep clear of another, by what the entry holds: a small hit, behind and soon faded, may
// be stood over by a larger one.
bool MayBeInTheWay(const NumberPaths::Entry& other, const TextSelfFloating& floater, const Rect& reach) {
    return other.number != &floater && other.parent == floater.Owner().Parent() &&
           (!other.isBehind || floater.isBehind) && other.path.Overlaps(reach);
}

// The few numbers near, which lie all over the heap, are asked for all at once before any is read.
void FetchNear(std::span<const NumberPaths::Entry* const> near) {
    for (const NumberPaths::Entry* entry : near) {
        entry->number->FetchFootprint();
        __builtin_prefetch(entry->owner);
    }
}

// Where the other live numbers beside this one will stand at each moment, as far as it could reach.
void FillTakenAround(const TextSelfFloating& floater, const Rect& reach, NumberPaths& live,
                     std::vector<const NumberPaths::Entry*>& near, std::span<std::vector<Rect>, kMoments> taken) {
    near.clear();
    live.ForEachNear(reach, [&](const NumberPaths::Entry& entry) {
        if (MayBeInTheWay(entry, floater, reach)) near.push_back(&entry);
    });
    FetchNear(near);
    const float riseTime = floater.RiseTime();
    for (std::vector<Rect>& rects : taken) rects.clear();
    for (const NumberPaths::Entry* entry : near) {
        if (!entry->number->isCounted || !entry->owner->IsActive()) continue;
        for (std::size_t i = 0; i < kMoments; ++i) {
            const std::optional<Rect> rect = entry->number->FootprintAt(kRoomMoments[i] * riseTime);
            if (rect && rect->Overlaps(reach)) taken[i].push_back(*rect);
        }
    }
}

// Whether two rectangles overlap, as Rect::Overlaps has it, worked out without a branch: most places meet few of the
// others, and which would be a coin's toss to the processor.
int CountsOverlap(const Rect& a, const Rect& b) {
    return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
}

// Counted only as far as `enough`: a place with as many clashes as the best one so far can no longer be chosen. So what
// it gives is the same in whatever order the others are listed.
int Clashes(const Footprint& footprint, std::span<const std::vector<Rect>, kMoments> taken, int enough) {
    int clashes = 0;
    for (std::size_t i = 0; i < kMoments; ++i) {
        if (!footprint[i]) continue;
        for (const Rect& other : taken[i]) clashes += CountsOverlap(*footprint[i], other);
        if (clashes >= enough) return enough;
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

void FloatingNumbersManager::Uncount(const TextSelfFloating& number) {
    --HowManyActive_DamageNumbers;
    Forget(number);
}

void FloatingNumbersManager::Forget(const TextSelfFloating& number) {
    paths_.Unfile(number);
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
    paths_.File(floater, floater.Owner().Parent(), MakeRoom(floater), isSmall);
}

// The manager's space is the world's, so that a shift measured on the screen moves a number as far.
Rect FloatingNumbersManager::MakeRoom(TextSelfFloating& floater) {
    const std::optional<Rect> first = floater.FootprintAt(0);
    if (!first) return {};
    const Rooms rooms = RoomsFor(floater, *first);
    FillTakenAround(floater, rooms.reach, paths_, near_, takenAround_);
    Vec2 best{0, 0};
    int fewest = std::numeric_limits<int>::max();
    for (const Room& room : rooms.All()) {
        const int clashes = Clashes(room.footprint, takenAround_, fewest);
        if (clashes < fewest) std::tie(best, fewest) = std::pair{room.shift, clashes};
        if (clashes == 0) break;
    }
    floater.MovePath(best);
    return floater.PathBounds();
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
