/*
 * Composes the texts that mark saved values with their type. Type<T>::Name gives a bare name,
 * recursing through optionals, lists and maps, and Of and OfList put the module part around it.
 * The result depends on T alone, so a changed name no longer matches the tags in files already
 * written.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "root/save/enums.h"
#include "root/save/serializable_dictionary.h"

// The "$type" texts of the save file, which its writer and its reader share.
namespace TypeTags {

inline constexpr const char* kTagMember = "$type";
inline constexpr const char* kValuesMember = "$values";

template <class T>
concept SavedObject = requires {
    T::kTypeName;
};

// The general case reads kTypeName; a type with neither that nor a specialization of its own fails
// to compile.
template <class T>
struct Type {
    static std::string Name() { return std::string(T::kTypeName); }
};

// The words of which a map's name is made.
// clang-format off
template <> struct Type<bool> { static std::string Name() { return "Bool"; } };
template <> struct Type<int> { static std::string Name() { return "Int"; } };
template <> struct Type<float> { static std::string Name() { return "Float"; } };
template <> struct Type<double> { static std::string Name() { return "Double"; } };
template <> struct Type<std::string> { static std::string Name() { return "String"; } };
template <> struct Type<Rarity> { static std::string Name() { return "Rarity"; } };
template <> struct Type<Currencies> { static std::string Name() { return "Currencies"; } };
template <> struct Type<UnlockableSystems> { static std::string Name() { return "UnlockableSystems"; } };
// clang-format on

template <class T>
struct Type<std::optional<T>> : Type<T> {};

template <class T>
struct Type<std::vector<T>> {
    static std::string Name() { return "List" + Type<T>::Name(); }
};

template <class Key, class Value>
struct Type<SerializableDictionary<Key, Value>> {
    // The two names run together: a map from Rarity to a vector of int is "RarityListInt".
    static std::string Name() { return Type<Key>::Name() + Type<Value>::Name(); }
};

// Of an object or a map.
template <class T>
const std::string& Of() {
    // Built once for each T, so the returned reference stays good while the program runs.
    static const std::string tag = Type<T>::Name() + ", GameModule";
    return tag;
}

template <class Element>
std::string OfList() {
    // int takes its System name here, where Of would give "Int, GameModule".
    const std::string element = std::is_same_v<Element, int> ? "System.Int32, StdModule" : Of<Element>();
    return "System.Collections.Generic.List`1[[" + element + "]], StdModule";
}

}  // namespace TypeTags
