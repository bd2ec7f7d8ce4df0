#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The members of one enumeration, in declaration order.
class EnumTable {
public:
    // Takes the text between the enumeration's braces; values, where given, are decimal.
    explicit EnumTable(std::string_view declaration);

    std::string_view Name(int value) const;
    std::optional<int> Value(std::string_view name) const;

    struct Member {
        std::string_view name;
        int value;
    };
    std::vector<Member> members;
};

// Declares an enumeration whose members can be named, parsed and listed: NAMED_ENUM(Side, Left = 1, Right);
#define NAMED_ENUM(Type, ...)                       \
    enum class Type { __VA_ARGS__ };                \
    inline const EnumTable& EnumTableOf(Type) {     \
        static const EnumTable table(#__VA_ARGS__); \
        return table;                               \
    }                                               \
    static_assert(true)

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
    EnumTableOf(value);
};

// Empty for a value that is not a member.
template <NamedEnum E>
std::string_view EnumName(E value) {
    return EnumTableOf(value).Name(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int> value = EnumTableOf(E{}).Value(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
const std::vector<E>& EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const auto& member : EnumTableOf(E{}).members) all.push_back(static_cast<E>(member.value));
        return all;
    }();
    return values;
}
