#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/named_enum.h"

namespace MyExtensions {

// A key that both maps hold gets the value of `source`.
template <class Map>
void AddRange(Map& target, const Map& source) {
    for (const auto& [key, value] : source) target.insert_or_assign(key, value);
}

template <class Map>
Map DeepCopy(const Map& original) {
    return original;
}

template <class T>
std::string DebugText(const T& value) {
    if constexpr (NamedEnum<T>) {
        return std::string(EnumName(value));
    } else if constexpr (requires { value.second; }) {
        return fmt::format("({} , {})", DebugText(value.first), DebugText(value.second));
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else {
        return fmt::format("{}", value);
    }
}

// Logs a list as "[1 , 2]" and a map as "[(a , 1) , (b , 2)]".
void Debug(const auto& collection, std::string_view prefix = "") {
    std::string text = fmt::format("{}[", prefix);
    auto remaining = std::distance(collection.begin(), collection.end());
    for (const auto& element : collection) text += DebugText(element) + (--remaining > 0 ? " , " : "]");
    Log::Info(text);
}

// The first of the elements with the highest score.
auto MaxObject(const auto& source, auto selector) {
    if (source.begin() == source.end()) throw std::logic_error("Sequence is empty.");
    return *std::ranges::max_element(source, {}, selector);
}

}  // namespace MyExtensions

namespace EnumHelper {

// In ascending order.
template <NamedEnum E>
std::vector<E> GetAllEnumValues() {
    std::vector<E> values = EnumValues<E>();
    std::ranges::sort(values);
    return values;
}

}  // namespace EnumHelper

namespace FunctionsNeeded {

template <NamedEnum E>
int EnumHighestValue() {
    return static_cast<int>(std::ranges::max(EnumValues<E>()));
}

}  // namespace FunctionsNeeded
