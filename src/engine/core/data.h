#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/data_node.h"
#include "engine/core/math.h"
#include "engine/core/named_enum.h"
#include "engine/core/strings.h"

class Object;

// Reading values from data. A type is readable when it lists its members in `void Fields(auto& field)` or has a
// ReadData overload of its own. Members that the data leaves out keep their defaults.
struct DataValue {
    const DataNode& node;
    Object* scope = nullptr;  // the scene object from which references to other objects are resolved

    DataValue At(const DataNode& inner) const { return {inner, scope}; }
};

void ReadData(DataValue data, bool& value);
void ReadData(DataValue data, int& value);
void ReadData(DataValue data, float& value);
void ReadData(DataValue data, double& value);
void ReadData(DataValue data, std::string& value);
void ReadData(DataValue data, Vec2& value);   // [x, y], or one number for both
void ReadData(DataValue data, Color& value);  // "#rrggbb" or "#rrggbbaa"

// For references, which are texts: whether this one is null or "".
bool NamesNothing(const DataNode& reference);

int ReadEnumMember(const DataNode& node, std::string_view name, const EnumTable& table);

template <NamedEnum E>
void ReadData(DataValue data, E& value) {
    value = static_cast<E>(ReadEnumMember(data.node, data.node.Expect(DataNode::Kind::Text).text, EnumTableOf(value)));
}

template <class T>
void ReadData(DataValue data, std::optional<T>& value) {
    if (data.node.kind == DataNode::Kind::Null) return value.reset();
    ReadData(data, value.emplace());
}

template <class T>
void ReadData(DataValue data, std::vector<T>& list) {
    list.clear();
    list.reserve(data.node.Expect(DataNode::Kind::List).items.size());
    for (const DataNode& item : data.node.items) ReadData(data.At(item), list.emplace_back());
}

template <class T, std::size_t N>
void ReadData(DataValue data, std::array<T, N>& list) {
    if (data.node.Expect(DataNode::Kind::List).items.size() != N) {
        data.node.Fail("expected " + std::to_string(N) + " values");
    }
    for (std::size_t i = 0; i < N; ++i) ReadData(data.At(data.node.items[i]), list[i]);
}

template <class Key>
Key ReadKey(const DataNode& entry) {
    if constexpr (NamedEnum<Key>) {
        return static_cast<Key>(ReadEnumMember(entry, entry.key, EnumTableOf(Key{})));
    } else if constexpr (std::is_integral_v<Key>) {
        const std::optional<Key> key = ParseNumber<Key>(entry.key);
        if (!key) entry.Fail("the key is not a whole number");
        return *key;
    } else {
        return entry.key;
    }
}

template <class T>
concept MapLike = requires(T& map, typename T::key_type key, typename T::mapped_type value) {
    map.insert_or_assign(key, std::move(value));
};

template <MapLike Map>
void ReadData(DataValue data, Map& map) {
    for (const DataNode& entry : data.node.Expect(DataNode::Kind::Map).items) {
        typename Map::mapped_type value{};
        ReadData(data.At(entry), value);
        map.insert_or_assign(ReadKey<typename Map::key_type>(entry), std::move(value));
    }
}

// The visitor that fills a type's Fields from one JSON object.
class FieldReader {
public:
    explicit FieldReader(DataValue data);

    template <class T>
    void operator()(std::string_view name, T& value) {
        if (const DataNode* member = Take(name)) ReadData(data_.At(*member), value);
    }

    // Fails on a member of the data that no field has asked for.
    void Finish() const;

private:
    const DataNode* Take(std::string_view name);

    DataValue data_;
    std::bitset<256> taken_;
};

template <class T>
concept HasFields = requires(T& value, FieldReader& reader) {
    value.Fields(reader);
};

template <HasFields T>
void ReadData(DataValue data, T& value) {
    FieldReader reader(data);
    value.Fields(reader);
    reader.Finish();
}

// Reads a whole file of the data folder.
template <class T>
T ReadDataFile(std::string_view path) {
    const DataNode node = DataFolder::Read(path);
    T value{};
    ReadData(DataValue{node}, value);
    return value;
}
