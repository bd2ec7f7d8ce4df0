#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/named_enum.h"
#include "root/save/prime_helper.h"

// A key as messages and the save file spell it: a text as it is, a number in decimal, an enumeration by name.
template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
        return std::string(EnumName(key));
    } else if constexpr (std::is_integral_v<Key>) {
        return std::to_string(key);
    } else {
        return std::string(key);
    }
}

// Hashes texts by their characters, numbers and enumerations to their own value.
struct DefaultKeyComparer {
    std::size_t Hash(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    std::size_t Hash(auto key) const { return static_cast<std::size_t>(key); }
    bool Equals(const auto& a, const auto& b) const { return a == b; }
};

// A chained hash map that is walked in insertion order, so that its order survives a save. A key added after
// removals takes the place of the one removed last.
template <class TKey, class TValue, class Comparer = DefaultKeyComparer>
class SerializableDictionary {
    template <class Map, class Item>
    class Enumerator;

public:
    using key_type = TKey;
    using mapped_type = TValue;
    using Pair = std::pair<const TKey, TValue>;
    using KeyView = std::conditional_t<std::is_same_v<TKey, std::string>, std::string_view, TKey>;

    SerializableDictionary() = default;
    explicit SerializableDictionary(int capacity, Comparer comparer = {}) : comparer_(std::move(comparer)) {
        if (capacity < 0) throw std::out_of_range("capacity");
        Resize(PrimeHelper::GetPrime(capacity));
    }
    SerializableDictionary(std::initializer_list<Pair> pairs) {
        for (const auto& [key, value] : pairs) Add(key, value);
    }
    SerializableDictionary(const SerializableDictionary& other)
        : SerializableDictionary(other.Count(), other.comparer_) {
        for (const auto& [key, value] : other) Add(key, value);
    }
    SerializableDictionary(SerializableDictionary&& other) noexcept { Swap(other); }
    SerializableDictionary& operator=(SerializableDictionary other) noexcept {
        Swap(other);
        return *this;
    }

    int Count() const { return UsedSlots() - freeCount_; }
    int TableSize() const { return static_cast<int>(buckets_.size()); }
    bool IsReadOnly() const { return false; }

    // The value of a key that must be there; throws std::out_of_range otherwise. New keys come in through Set or Add.
    TValue& operator[](KeyView key) { return slots_[RequireIndex(key)].pair->second; }
    const TValue& operator[](KeyView key) const { return slots_[RequireIndex(key)].pair->second; }

    // Null for a missing key.
    TValue* Find(KeyView key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }
    const TValue* Find(KeyView key) const {
        const int index = FindIndex(key);
        return index == kNone ? nullptr : &slots_[index].pair->second;
    }

    TValue GetOr(KeyView key, TValue defaultValue) const {
        const TValue* value = Find(key);
        return value ? *value : defaultValue;
    }

    bool TryGetValue(KeyView key, TValue& value) const {
        value = GetOr(key, TValue{});
        return ContainsKey(key);
    }

    bool ContainsKey(KeyView key) const { return FindIndex(key) != kNone; }
    bool ContainsValue(const TValue& value) const {
        return std::any_of(begin(), end(), [&](const Pair& pair) { return pair.second == value; });
    }
    bool Contains(const Pair& pair) const {
        const TValue* value = Find(pair.first);
        return value && *value == pair.second;
    }

    // Snapshots: the map may change while they are walked.
    std::vector<TKey> Keys() const { return Collect<TKey>(&Pair::first); }
    std::vector<TValue> Values() const { return Collect<TValue>(&Pair::second); }
    std::unordered_map<TKey, TValue> AsDictionary() const { return {begin(), end()}; }

    void CopyTo(std::span<std::pair<TKey, TValue>> array, int index) const {
        const int length = static_cast<int>(array.size());
        if (index < 0 || index > length) {
            throw std::out_of_range(fmt::format("index = {} array.Length = {}", index, length));
        }
        if (length - index < Count()) {
            throw std::invalid_argument(
                fmt::format("The number of elements in the dictionary ({}) is greater than the available space from "
                            "index to the end of the destination array {}.",
                            Count(), length));
        }
        std::copy(begin(), end(), array.begin() + index);
    }

    // Adds the key, or replaces its value and leaves it in its place.
    void Set(KeyView key, TValue value) {
        if (TValue* stored = Find(key)) {
            *stored = std::move(value);
            ++version_;
        } else {
            Insert(key, std::move(value));
        }
    }

    // Set, under the name by which the data reader fills any map.
    void insert_or_assign(KeyView key, TValue value) { Set(key, std::move(value)); }

    // Adds the key unless it is there already; says whether it did.
    bool TryAdd(KeyView key, TValue value) {
        if (ContainsKey(key)) return false;
        Insert(key, std::move(value));
        return true;
    }

    void Add(KeyView key, TValue value) {
        if (!TryAdd(key, std::move(value))) throw std::invalid_argument("Key already exists: " + KeyText(key));
    }

    bool Remove(KeyView key) {
        const int index = FindIndex(key);
        if (index == kNone) return false;
        Unlink(index);
        slots_[index].pair.reset();
        slots_[index].next = std::exchange(freeList_, index);
        ++freeCount_;
        ++version_;
        return true;
    }

    void Clear() {
        if (slots_.empty()) return;
        slots_.clear();
        std::ranges::fill(buckets_, kNone);
        freeList_ = kNone;
        freeCount_ = 0;
        ++version_;
    }

    auto begin() { return Enumerator<SerializableDictionary, Pair>(*this, 0); }
    auto end() { return Enumerator<SerializableDictionary, Pair>(*this, UsedSlots()); }
    auto begin() const { return Enumerator<const SerializableDictionary, const Pair>(*this, 0); }
    auto end() const { return Enumerator<const SerializableDictionary, const Pair>(*this, UsedSlots()); }

    // Equal maps hold the same pairs in the same order.
    bool operator==(const SerializableDictionary& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    static constexpr int kNone = -1;

    struct Slot {
        int hash = 0;
        int next = kNone;          // In the bucket's chain, or in the stack of freed slots.
        std::optional<Pair> pair;  // Empty in a freed slot.
    };

    int UsedSlots() const { return static_cast<int>(slots_.size()); }
    int HashOf(KeyView key) const { return static_cast<int>(comparer_.Hash(key) & 0x7FFFFFFF); }

    int FindIndex(KeyView key) const {
        if (buckets_.empty()) return kNone;
        const int hash = HashOf(key);
        for (int index = buckets_[hash % TableSize()]; index != kNone; index = slots_[index].next) {
            if (slots_[index].hash == hash && comparer_.Equals(slots_[index].pair->first, key)) return index;
        }
        return kNone;
    }

    int RequireIndex(KeyView key) const {
        const int index = FindIndex(key);
        if (index == kNone) throw std::out_of_range(KeyText(key));
        return index;
    }

    void Insert(KeyView key, TValue value) {
        TKey ownKey(key);  // The view may point into a slot, and growing moves the slots.
        const int index = TakeSlot();
        slots_[index].hash = HashOf(ownKey);
        slots_[index].pair.emplace(std::move(ownKey), std::move(value));
        Link(index);
        ++version_;
    }

    int TakeSlot() {
        if (freeCount_ > 0) {
            --freeCount_;
            return std::exchange(freeList_, slots_[freeList_].next);
        }
        if (UsedSlots() == TableSize()) Resize(PrimeHelper::ExpandPrime(UsedSlots()));
        slots_.emplace_back();
        return UsedSlots() - 1;
    }

    // Only called while no slot is freed.
    void Resize(int size) {
        slots_.reserve(size);
        buckets_.assign(size, kNone);
        for (int index = 0; index < UsedSlots(); ++index) Link(index);
    }

    int& ChainOf(int index) { return buckets_[slots_[index].hash % TableSize()]; }
    void Link(int index) { slots_[index].next = std::exchange(ChainOf(index), index); }
    void Unlink(int index) {
        int* link = &ChainOf(index);
        while (*link != index) link = &slots_[*link].next;
        *link = slots_[index].next;
    }

    template <class Element>
    std::vector<Element> Collect(auto member) const {
        std::vector<Element> elements;
        elements.reserve(Count());
        for (const Pair& pair : *this) elements.push_back(pair.*member);
        return elements;
    }

    void Swap(SerializableDictionary& other) noexcept {
        buckets_.swap(other.buckets_);
        slots_.swap(other.slots_);
        std::swap(freeList_, other.freeList_);
        std::swap(freeCount_, other.freeCount_);
        std::swap(comparer_, other.comparer_);
        ++version_;
        ++other.version_;
    }

    std::vector<int> buckets_;  // Made by the first insertion.
    std::vector<Slot> slots_;
    int freeList_ = kNone;
    int freeCount_ = 0;
    unsigned version_ = 0;
    [[no_unique_address]] Comparer comparer_;
};

// Walks the live slots. Stepping on after the map was changed through Set, Add, Remove or Clear is an error.
template <class TKey, class TValue, class Comparer>
template <class Map, class Item>
class SerializableDictionary<TKey, TValue, Comparer>::Enumerator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<Item>;
    using difference_type = std::ptrdiff_t;

    Enumerator() = default;
    Enumerator(Map& map, int index) : map_(&map), version_(map.version_), index_(index) { SkipFreedSlots(); }

    Item& operator*() const { return *map_->slots_[index_].pair; }
    Item* operator->() const { return &**this; }
    bool operator==(const Enumerator& other) const { return index_ == other.index_; }

    Enumerator& operator++() {
        if (version_ != map_->version_) {
            throw std::logic_error(
                fmt::format("Enumerator version {} != Dictionary version {}", version_, map_->version_));
        }
        ++index_;
        SkipFreedSlots();
        return *this;
    }
    Enumerator operator++(int) {
        const Enumerator before = *this;
        ++*this;
        return before;
    }

private:
    void SkipFreedSlots() {
        while (index_ < map_->UsedSlots() && !map_->slots_[index_].pair) ++index_;
    }

    Map* map_ = nullptr;
    unsigned version_ = 0;
    int index_ = 0;
};
