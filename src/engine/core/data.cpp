/*
 * Converts data nodes into basic values, and tracks which fields of a map have been used. Each
 * reader checks the node's kind and reports a mismatch through the node itself. `FieldReader`
 * marks every member that `Take` finds, and `Finish`, called after the last field, fails on an
 * unmarked one.
 */
#include "engine/core/data.h"

#include <fmt/format.h>

#include <limits>

using Kind = DataNode::Kind;

void ReadData(DataValue data, bool& value) {
    value = data.node.Expect(Kind::Bool).number != 0;
}

void ReadData(DataValue data, double& value) {
    value = data.node.Expect(Kind::Number).number;
}

void ReadData(DataValue data, std::string& value) {
    value = data.node.Expect(Kind::Text).text;
}

void ReadData(DataValue data, int& value) {
    value = ToInt(data.node.Expect(Kind::Number).number);
    // Comparing with the original number catches lost fractions: 2.5 does not equal any int.
    if (value != data.node.number) data.node.Fail("expected a whole number");
}

void ReadData(DataValue data, float& value) {
    const double number = data.node.Expect(Kind::Number).number;
    // Converting a double beyond float's range would be undefined.
    if (std::abs(number) > std::numeric_limits<float>::max()) data.node.Fail("the number is too large");
    value = static_cast<float>(number);
}

void ReadData(DataValue data, Vec2& value) {
    const bool isPair = data.node.kind == Kind::List;
    if (isPair && data.node.items.size() != 2) data.node.Fail("expected [x, y]");
    // A single number is read twice, so 3 gives (3, 3).
    ReadData(isPair ? data.At(data.node.items[0]) : data, value.x);
    ReadData(isPair ? data.At(data.node.items[1]) : data, value.y);
}

void ReadData(DataValue data, Color& value) {
    const std::optional<Color> color = Color::Parse(data.node.Expect(Kind::Text).text);
    if (!color) data.node.Fail("expected a colour as #rrggbb or #rrggbbaa");
    value = *color;
}

bool NamesNothing(const DataNode& reference) {
    // Null is tested first because `Expect` asks for a text.
    return reference.kind == Kind::Null || reference.Expect(Kind::Text).text.empty();
}

int ReadEnumMember(const DataNode& node, std::string_view name, const EnumTable& table) {
    if (const std::optional<int> value = table.Value(name)) return *value;
    std::vector<std::string_view> names;
    for (const EnumTable::Member& member : table.members) names.push_back(member.name);
    node.Fail(fmt::format("\"{}\" is none of {}", name, fmt::join(names, ", ")));
}

FieldReader::FieldReader(DataValue data) : data_(data) {
    // `taken_` has one bit per member, 256 in all, so a larger map could not be tracked.
    if (data.node.Expect(Kind::Map).items.size() > taken_.size()) data.node.Fail("too many fields");
}

const DataNode* FieldReader::Take(std::string_view name) {
    const DataNode* member = data_.node.Find(name);
    // The member's distance from the first item is its index, and so its bit.
    if (member) taken_.set(member - data_.node.items.data());
    return member;
}

void FieldReader::Finish() const {
    for (std::size_t i = 0; i < data_.node.items.size(); ++i) {
        // A misspelt name thus fails instead of silently leaving the default.
        if (!taken_[i]) data_.node.items[i].Fail("unknown field");
    }
}
