#pragma once

#include <string>
#include <utility>
#include <vector>

// Placeholders such as "#VALUE1#", each with what goes in its place, in the order of replacement.
template <class Value>
using Placeholders = std::vector<std::pair<std::string, Value>>;

using TextValues = Placeholders<std::string>;
