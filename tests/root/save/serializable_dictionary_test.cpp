/*
 * Pins down the dictionary behaviour that the save text relies on: the order of entries, the reuse
 * of freed places, the errors, and the version check on walks. The expected orders and table sizes
 * follow from how places are handed out and when the table grows, so a change to either shows
 * here.
 */
#include <gmock/gmock.h>

#include "root/save/dictionaries.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(SerializableDictionary, KeepsInsertionOrderThroughGrowthAndReplacement) {
    IntInt map;
    std::vector<int> keys;
    std::vector<int> tableSizes;
    // Gives 18 keys, from 60 down to -59, so negative ones are hashed too. A full table grows to a
    // prime of at least twice its size: the 4th key brings 7, the 8th 17 and the 18th 37.
    for (int key = 60; key > -60; key -= 7) {
        map.Add(key, key);
        keys.push_back(key);
        if (tableSizes.empty() || tableSizes.back() != map.TableSize()) tableSizes.push_back(map.TableSize());
    }
    map.Set(53, 1);
    EXPECT_EQ(map.Keys(), keys);
    EXPECT_EQ(IntInt(map).Keys(), keys);
    EXPECT_THAT(tableSizes, ElementsAre(3, 7, 17, 37));
    for (const int key : keys) EXPECT_EQ(map[key], key == 53 ? 1 : key);
}

TEST(SerializableDictionary, ReusesFreedPlacesLastFreedFirst) {
    // All in one bucket of the table of 7, so removal unlinks from the middle of a chain.
    IntInt map{{0, 0}, {7, 0}, {14, 0}, {21, 0}};
    EXPECT_TRUE(map.Remove(0));
    EXPECT_TRUE(map.Remove(14));
    EXPECT_FALSE(map.Remove(14));
    EXPECT_THAT(map.Keys(), ElementsAre(7, 21));
    // Places 0 and 2 are free, 2 the last freed. So 1 goes to place 2, 2 to place 0, and 3, with
    // none left, to a new place 4; the keys are listed by place.
    for (const int key : {1, 2, 3}) map.Add(key, key);
    EXPECT_THAT(map.Keys(), ElementsAre(2, 7, 1, 21, 3));
    EXPECT_EQ(map.Count(), 5);
    EXPECT_TRUE(map.ContainsKey(7));
    EXPECT_FALSE(map.ContainsKey(0));
}

TEST(SerializableDictionary, ErrorsNameTheKeyAndChangeNothing) {
    CurrenciesDouble map;
    // Reading a missing key throws and adds nothing, or the Add below would find Gold already
    // there.
    EXPECT_THAT([&] { map[Currencies::Gold]; }, ThrowsMessage<std::out_of_range>(StrEq("Gold")));
    EXPECT_EQ(map.GetOr(Currencies::Gold, 4), 4);
    map.Add(Currencies::Gold, 1);
    EXPECT_THAT([&] { map.Add(Currencies::Gold, 2); },
                ThrowsMessage<std::invalid_argument>(StrEq("Key already exists: Gold")));
    EXPECT_THAT(map.Values(), ElementsAre(1));

    std::vector<std::pair<Currencies, double>> array(2);
    map.CopyTo(array, 1);
    EXPECT_EQ(array[1].second, 1);
    // Index 2 is the end of the array, which leaves no room for the one entry.
    EXPECT_THAT([&] { map.CopyTo(array, 2); }, ThrowsMessage<std::invalid_argument>(EndsWith("destination array 2.")));
}

TEST(SerializableDictionary, AWalkFailsOnceTheMapHasChanged) {
    StringInt map{{"b", 0}, {"a", 0}};
    // The two initial entries bring the version to 2 and the first Set makes it 3, so the walk
    // throws on its next step, even though only a value was replaced.
    const auto writeWhileWalking = [&] {
        for (const auto& [key, value] : map) map.Set(key, 1);
    };
    EXPECT_THAT(writeWhileWalking,
                ThrowsMessage<std::logic_error>(StrEq("Enumerator version 2 != Dictionary version 3")));
    // Walks a list of keys and not the map, so changing values on the way is allowed.
    for (const std::string& key : map.Keys()) map.Set(key, 2);
    EXPECT_THAT(map.Values(), ElementsAre(2, 2));
}

TEST(PrimeHelper, GivesTableSizesPastItsList) {
    EXPECT_EQ(PrimeHelper::GetPrime(0), 3);
    EXPECT_EQ(PrimeHelper::GetPrime(7'199'370), 7'199'371);
    // Twice 5,999,471 is 11,998,942, and the next prime is taken. Below, doubling would give
    // 2,147,483,646, so the result is held at a fixed largest size.
    EXPECT_EQ(PrimeHelper::ExpandPrime(5'999'471), 11'998'949);
    EXPECT_EQ(PrimeHelper::ExpandPrime(1'073'741'823), 2'146'435'069);
}
