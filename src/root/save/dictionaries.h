/*
 * Gives short names to the kinds of SerializableDictionary that the game uses, and holds no code
 * that runs. Some kinds nest others: IntIntDictStringDouble leads from an int through a second int
 * and a string to a double. An alias has to stand below those it is built from, as StringIntBool
 * does below IntBool. These are aliases and not new types, so a second name for the same key and
 * value would be interchangeable with the first.
 */
#pragma once

#include <any>
#include <string>
#include <vector>

#include "root/save/enums.h"
#include "root/save/serializable_dictionary.h"

// Declared only, which is enough to name it in an alias. Code that creates a StringStatsFloat or
// touches its values needs the full definition as well.
template <class T>
struct NumericStat;

// The named kinds of map. A name is its key's followed by its value's, which is also how the save file tags them.

using StringInt = SerializableDictionary<std::string, int>;
using StringBool = SerializableDictionary<std::string, bool>;
using StringFloat = SerializableDictionary<std::string, float>;
using StringDouble = SerializableDictionary<std::string, double>;
using StringObject = SerializableDictionary<std::string, std::any>;
using StringStatsFloat = SerializableDictionary<std::string, NumericStat<float>>;
using StringListInt = SerializableDictionary<std::string, std::vector<int>>;
using StringBoolList = SerializableDictionary<std::string, std::vector<bool>>;
using StringListRarity = SerializableDictionary<std::string, std::vector<Rarity>>;
using StringStringBool = SerializableDictionary<std::string, StringBool>;

using IntInt = SerializableDictionary<int, int>;
using IntBool = SerializableDictionary<int, bool>;
using IntFloat = SerializableDictionary<int, float>;
using IntDouble = SerializableDictionary<int, double>;
using IntString = SerializableDictionary<int, std::string>;
using IntRarity = SerializableDictionary<int, Rarity>;
using IntListInt = SerializableDictionary<int, std::vector<int>>;
using IntListBool = SerializableDictionary<int, std::vector<bool>>;
using IntListDouble = SerializableDictionary<int, std::vector<double>>;
using IntListString = SerializableDictionary<int, std::vector<std::string>>;
using IntListRarity = SerializableDictionary<int, std::vector<Rarity>>;
using IntDictStringFloat = SerializableDictionary<int, StringFloat>;
using IntDictStringDouble = SerializableDictionary<int, StringDouble>;
using IntIntDictStringDouble = SerializableDictionary<int, IntDictStringDouble>;
using StringIntBool = SerializableDictionary<std::string, IntBool>;

using RarityInt = SerializableDictionary<Rarity, int>;
using CurrenciesDouble = SerializableDictionary<Currencies, double>;
using UnlockableSystemsBool = SerializableDictionary<UnlockableSystems, bool>;
