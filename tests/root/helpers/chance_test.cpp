/*
 * Checks the random helpers in two ways: outcomes that are certain must be exact and use no random
 * number, and the others must come up as often as their odds say. Shares rolls a helper many times
 * from a fixed seed and returns percentages, which About compares with some tolerance.
 */
#include "root/helpers/chance.h"

#include <gmock/gmock.h>

#include <climits>
#include <map>

#include "root/save/serializable_dictionary.h"
#include "support/scene_test.h"

using namespace FunctionsNeeded;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pair;

namespace {

using Chance = SceneTest;

// How often each result comes up, in percent.
auto Shares(auto roll) {
    constexpr int kRolls = 20'000;
    // The same seed for each measurement makes the result repeatable.
    Random::Seed(1);
    // The map sorts by result, so expectations are listed in ascending order. A result that never
    // comes up has no entry, and ElementsAre would fail on a surplus one.
    std::map<decltype(roll()), double> shares;
    for (int i = 0; i < kRolls; ++i) shares[roll()] += 100.0 / kRolls;
    return shares;
}

auto About(auto result, double percent) {
    // At 20,000 rolls the standard deviation is at most 0.35 points, so 1.2 leaves more than three
    // of them.
    return Pair(result, DoubleNear(percent, 1.2));
}

}  // namespace

TEST_F(Chance, CertainOutcomesUseNoDraw) {
    // A copy, not a reference: it stays where it was while the helpers run, and both give the same
    // next value if nothing was drawn.
    RandomGenerator untouched = Random::Rules();
    EXPECT_FALSE(IsHappened(-1));
    EXPECT_EQ(IsHappened_Over100Things(300), 3);
    EXPECT_EQ(HowManyRolls_UsedForLuck(0), 1);
    std::vector<int> list{1, 2, 3};
    MyExtensions::Shuffle(list);
    EXPECT_EQ(Random::Value(), untouched.Value());
    EXPECT_EQ(IsHappened_Over100Things(1e30f), INT_MAX);
}

TEST_F(Chance, RollsFollowTheirOdds) {
    const SerializableDictionary<int, float> weights{{2, 1}, {1, 3}, {3, 0}};
    // 230 percent is two for certain and a 30 percent chance of a third.
    EXPECT_THAT(Shares([] { return IsHappened_Over100Things(230); }), ElementsAre(About(2, 70), About(3, 30)));
    EXPECT_THAT(Shares([&] { return GetARandomFromDict_Normal(weights); }), ElementsAre(About(1, 75), About(2, 25)));
    // An increase of 200 turns the odds of 3 to 1 into 9 to 1.
    EXPECT_THAT(Shares([&] { return GetARandomFromDict_RarityIncrease(weights, 200); }),
                ElementsAre(About(1, 90), About(2, 10)));
    // Luck of 100 means two rolls with the better one kept. Result 1 needs both rolls: 0.75 * 0.75
    // = 56.25 percent.
    EXPECT_THAT(Shares([&] { return GetARandomFromDict_Lucky(weights, 100); }),
                ElementsAre(About(1, 56.25), About(2, 43.75)));
    EXPECT_EQ(GetARandomFromDict_Normal(std::map<int, float>{}), 0);
}

TEST_F(Chance, ItemRarityStaysWithinItsBounds) {
    using enum Rarity;
    EXPECT_THAT(Shares([] { return GetARandomRarity_Items(50, Rare, Legendary); }),
                ElementsAre(About(Rare, 82.2), About(Epic, 14.9), About(Legendary, 3)));
    // With the lower bound above the upper one, the upper still holds and the lower is ignored.
    EXPECT_THAT(Shares([] { return GetARandomRarity_Items(0, Epic, Rare); }),
                ElementsAre(About(Normal, 83), About(Rare, 17)));
}

TEST_F(Chance, ListPicksAreUniform) {
    const std::vector<int> list{1, 2, 3};
    const auto third = ElementsAre(About(1, 33.3), About(2, 33.3), About(3, 33.3));
    const auto lastOfShuffled = [&] {
        std::vector<int> shuffled = list;
        MyExtensions::Shuffle(shuffled);
        return shuffled.back();
    };
    EXPECT_THAT(Shares(lastOfShuffled), third);
    EXPECT_THAT(Shares([&] { return MyExtensions::GetOneRandom(list); }), third);
    EXPECT_THAT(MyExtensions::GetRandomItems(list, 3), testing::UnorderedElementsAre(1, 2, 3));
    // Asking for more than there is gives the whole list in its own order.
    EXPECT_EQ(MyExtensions::GetRandomItems(list, 4), list);
    EXPECT_THROW(MyExtensions::GetOneRandom(std::vector<int>{}), std::out_of_range);
}
