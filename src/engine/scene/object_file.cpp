// Writing out the includes, parameters and repeats of scene and template files.
#include "engine/scene/object_file.h"

#include <fmt/format.h>

#include <span>
#include <utility>

#include "engine/core/data.h"
#include "engine/core/scene_state.h"

namespace {

using Kind = DataNode::Kind;
using Parameters = StringMap<DataNode>;

// Depth counts includes nested within one another, starting at 0 for the object asked for. An
// include met at depth 32 fails, which ends a cycle of files that would otherwise recurse without
// end.
constexpr int kDeepestInclude = 32;

// Trees as parsed, keyed by path without ".json", their parameters and includes still in place
// because each use may pass other arguments. ParsedFile hands out copies, so expansion leaves
// these untouched.
SceneState<StringMap<DataNode>> parsedFiles;

DataNode Expand(DataNode object, int depth);

// Serves loader instructions such as "include", "with" and "repeat": once taken out, they can
// neither stay in the finished object nor be laid over another one.
std::optional<DataNode> TakeMember(DataNode& map, std::string_view key) {
    const auto member = std::ranges::find(map.items, key, &DataNode::key);
    if (member == map.items.end()) return std::nullopt;
    DataNode taken = std::move(*member);
    map.items.erase(member);
    return taken;
}

DataNode* FindMember(DataNode& map, std::string_view key) {
    return const_cast<DataNode*>(map.Find(key));
}

// Replaces a member where it stands, or appends it when the key is new, so overriding a member
// does not change the order.
void SetMember(DataNode& map, DataNode member) {
    DataNode* existing = FindMember(map, member.key);
    (existing ? *existing : map.items.emplace_back()) = std::move(member);
}

// A value that the loader supplies, blamed on `origin` if it turns out wrong.
DataNode MadeUp(const DataNode& origin, std::string key, Kind kind, double number = 0) {
    return {.kind = kind, .number = number, .key = std::move(key), .file = origin.file, .field = origin.field};
}

std::string TextOf(const DataNode& value) {
    if (value.kind == Kind::Bool) return value.number != 0 ? "true" : "false";
    return value.kind == Kind::Number ? fmt::format("{}", value.number) : value.Expect(Kind::Text).text;
}

void SubstituteInText(std::string& text, const Parameters& parameters) {
    if (text.find("${") == std::string::npos) return;
    for (const auto& [name, value] : parameters) {
        const std::string placeholder = "${" + name + "}";
        if (text.find(placeholder) != std::string::npos) text = ReplaceAll(text, placeholder, TextOf(value));
    }
}

void Substitute(DataNode& node, const Parameters& parameters);

// A repeat inside counts for itself.
void SubstituteInRepeat(DataNode& node, const Parameters& parameters) {
    // The outer "index" and "number" reach only the inner "repeat" value; elsewhere their
    // placeholders wait for the inner copies. An inner "repeat" of "$number" inside three outer
    // copies thus gives 1, 2 and 3 inner copies.
    Parameters outer = parameters;
    outer.erase("index");
    outer.erase("number");
    for (DataNode& member : node.items) Substitute(member, member.key == "repeat" ? parameters : outer);
}

void Substitute(DataNode& node, const Parameters& parameters) {
    SubstituteInText(node.key, parameters);
    // A text that is exactly "$name" takes over the parameter's whole node, so a number or a list
    // keeps its kind. "${name}" is looked up here as "{name}", misses, and is filled in as text
    // further down.
    const auto whole = node.text.starts_with('$') ? parameters.find(node.text.substr(1)) : parameters.end();
    if (whole != parameters.end()) {
        // The assignment brings along the parameter's own key, so the key of the member being
        // filled is saved first and put back.
        std::string key = std::move(node.key);
        node = whole->second;
        node.key = std::move(key);
    } else if (node.kind == Kind::Map && node.Find("repeat")) {
        SubstituteInRepeat(node, parameters);
    } else {
        SubstituteInText(node.text, parameters);
        for (DataNode& item : node.items) Substitute(item, parameters);
    }
}

Parameters ParametersOf(const DataNode& map) {
    Parameters parameters;
    for (const DataNode& member : map.Expect(Kind::Map).items) parameters[member.key] = member;
    return parameters;
}

DataNode ParsedFile(std::string_view path) {
    auto file = parsedFiles->find(path);
    if (file == parsedFiles->end())
        file = parsedFiles->emplace(path, DataFolder::Read(fmt::format("{}.json", path))).first;
    return file->second.Expect(Kind::Map);
}

// Arguments replace declared defaults, and a name missing from "parameters" fails. This runs
// before Expand, so "include" paths and "with" values inside the file may use parameters too.
void ApplyArguments(DataNode& object, const std::optional<DataNode>& arguments) {
    const std::optional<DataNode> defaults = TakeMember(object, "parameters");
    Parameters parameters = defaults ? ParametersOf(*defaults) : Parameters();
    for (auto& [name, value] : arguments ? ParametersOf(*arguments) : Parameters()) {
        if (!parameters.contains(name)) value.Fail("unknown parameter");
        parameters[name] = std::move(value);
    }
    if (!parameters.empty()) Substitute(object, parameters);
}

DataNode ExpandFile(std::string_view path, const std::optional<DataNode>& arguments, int depth) {
    DataNode object = ParsedFile(path);
    ApplyArguments(object, arguments);
    // Settled before Expand, so that the name of this file wins over that of a file it includes in
    // turn.
    if (!object.Find("name")) {
        object.items.push_back(MadeUp(object, "name", Kind::Text));
        // "scenes/main" gives "main". Without a slash, rfind returns npos, and adding 1 wraps to
        // 0, which takes the whole path.
        object.items.back().text = path.substr(path.rfind('/') + 1);
    }
    return Expand(std::move(object), depth);
}

void LayOver(DataNode& base, DataNode overlay);

DataNode* FindNamesake(std::span<DataNode> children, const DataNode& child) {
    const DataNode* name = child.Find("name");
    for (DataNode& other : children) {
        const DataNode* otherName = other.Find("name");
        if (name && otherName && otherName->text == name->text) return &other;
    }
    return nullptr;
}

void LayChildrenOver(DataNode& base, DataNode overlay) {
    // Only the children that base had at the start can be matched, so two new overlay children of
    // the same name are both kept. The span is made afresh each round because push_back may move
    // the items.
    const std::size_t baseCount = base.items.size();
    for (DataNode& child : overlay.items) {
        if (DataNode* namesake = FindNamesake(std::span(base.items).first(baseCount), child)) {
            LayOver(*namesake, std::move(child));
        } else {
            base.items.push_back(std::move(child));
        }
    }
}

void LayOver(DataNode& base, DataNode overlay) {
    for (DataNode& member : overlay.items) {
        DataNode* existing = FindMember(base, member.key);
        if (existing && member.key == "children") {
            LayChildrenOver(*existing, std::move(member));
        } else if (existing && existing->kind == Kind::Map && member.kind == Kind::Map) {
            // Maps merge one level deep: {a: 1, b: 2} under {b: 3} becomes {a: 1, b: 3}, but a map
            // held in b would be replaced whole.
            for (DataNode& field : member.items) SetMember(*existing, std::move(field));
        } else {
            SetMember(base, std::move(member));
        }
    }
}

template <class T>
T ValueOr(const DataNode* node, T value) {
    if (node) ReadData(DataValue{*node}, value);
    return value;
}

void MoveBy(DataNode& object, Vec2 offset) {
    const Vec2 moved = ValueOr(object.Find("position"), Vec2{0, 0}) + offset;
    DataNode position = MadeUp(object, "position", Kind::List);
    position.items = {MadeUp(object, "", Kind::Number, moved.x), MadeUp(object, "", Kind::Number, moved.y)};
    SetMember(object, std::move(position));
}

// "index" counts from 0 and "number" from 1. Both are set last, so they win over entries of those
// names in a repeat list.
Parameters ParametersOfCopy(const DataNode& repeat, int index) {
    Parameters parameters = repeat.kind == Kind::List ? ParametersOf(repeat.items[index]) : Parameters();
    parameters["index"] = MadeUp(repeat, "", Kind::Number, index);
    parameters["number"] = MadeUp(repeat, "", Kind::Number, index + 1);
    return parameters;
}

void AppendCopies(std::vector<DataNode>& children, DataNode child, int depth) {
    const Vec2 step = ValueOr(child.Find("step"), Vec2{0, 0});
    const int columns = ValueOr(child.Find("columns"), 0);
    const DataNode repeat = *TakeMember(child, "repeat");
    TakeMember(child, "step");
    TakeMember(child, "columns");
    const int count = repeat.kind == Kind::List ? static_cast<int>(repeat.items.size()) : ValueOr(&repeat, 0);
    for (int index = 0; index < count; ++index) {
        DataNode copy = child;
        // Filled in before Expand, so that an include path or its arguments can depend on the
        // copy's index.
        Substitute(copy, ParametersOfCopy(repeat, index));
        children.push_back(Expand(std::move(copy), depth));
        // Moved after Expand, so the offset adds to a position that came from an included file.
        // With step (10, 20), copy 4 moves by (40, 80), or by (10, 20) if columns is 3, being
        // second in the second row.
        MoveBy(children.back(), step * (columns > 0 ? Vec2(index % columns, index / columns) : Vec2(index, index)));
    }
}

void ExpandChildren(DataNode& list, int depth) {
    list.Expect(Kind::List);
    // The list is emptied before the walk because results go back into it, and one repeated child
    // may yield none or many.
    for (DataNode& child : std::exchange(list.items, {})) {
        if (child.Expect(Kind::Map).Find("repeat")) {
            AppendCopies(list.items, std::move(child), depth);
        } else {
            list.items.push_back(Expand(std::move(child), depth));
        }
    }
}

DataNode Expand(DataNode object, int depth) {
    // Children are written out before the include is handled, so LayOver later matches finished
    // children by name on both sides.
    if (DataNode* children = FindMember(object, "children")) ExpandChildren(*children, depth);
    const std::optional<DataNode> include = TakeMember(object, "include");
    if (!include) return object;

    const std::string& path = include->Expect(Kind::Text).text;
    if (depth == kDeepestInclude) include->Fail("\"" + path + "\" includes itself");
    if (!parsedFiles->contains(path) && !DataFolder::Has(path + ".json"))
        include->Fail("there is no file \"" + path + "\"");
    // "include" and "with" are both gone from the object by the time it is laid over the base,
    // where its remaining members win.
    DataNode base = ExpandFile(path, TakeMember(object, "with"), depth + 1);
    LayOver(base, std::move(object));
    return base;
}

}  // namespace

DataNode ReadObjectFile(std::string_view path) {
    return ExpandFile(path, std::nullopt, 0);
}

DataNode ExpandObject(DataNode object) {
    return Expand(std::move(object), 0);
}
