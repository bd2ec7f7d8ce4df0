/*
 * Reads an enumeration's members from its source text and looks them up by scanning in order.
 */
#include "engine/core/named_enum.h"

#include "engine/core/strings.h"

EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    for (const std::string_view member : Split(declaration, ',')) {
        const std::vector<std::string_view> sides = Split(member, '=');
        if (sides.empty()) continue;
        // Later members count on from a given value: "Left = 1, Right" gives 1 and 2.
        if (sides.size() > 1) next = ParseNumber<int>(sides[1]).value();
        // The name is a view into the declaration, which must outlive the table.
        members.push_back({sides[0], next++});
    }
}

std::string_view EnumTable::Name(int value) const {
    for (const Member& member : members) {
        if (member.value == value) return member.name;
    }
    return {};
}

std::optional<int> EnumTable::Value(std::string_view name) const {
    for (const Member& member : members) {
        if (member.name == name) return member.value;
    }
    return std::nullopt;
}
