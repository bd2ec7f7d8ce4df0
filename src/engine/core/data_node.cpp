/*
 * Turns JSON text into a tree of DataNodes and finds the files that hold it. ParseData gives the
 * text to the JSON library's event parser, which drives a TreeBuilder; the finished tree is then
 * moved out of the builder. Nodes carry the file's name and their path within it, so a fault found
 * long after parsing can still say where it lies. DataFolder puts one process-wide folder in front
 * of the paths it is given, and Read joins both halves.
 */
#include "engine/core/data_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

constexpr std::size_t kDeepestNesting = 64;

std::string dataFolder = "data";

// Builds the tree of DataNodes from the parser's events.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(std::string file) { top.file = std::make_shared<const std::string>(std::move(file)); }

    bool null() override { return Add(Kind::Null); }
    bool boolean(bool value) override { return Add(Kind::Bool, value); }
    // Numbers are kept as doubles, so whole numbers beyond 2^53 may be rounded.
    bool number_integer(number_integer_t value) override { return Add(Kind::Number, static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Kind::Number, static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(Kind::Number, value); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Kind::Map); }
    bool start_array(std::size_t) override { return Open(Kind::List); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool string(string_t& text) override {
        Next(Kind::Text).text = text;
        return true;
    }

    bool key(string_t& name) override {
        // Fail throws, so a repeated name ends the parse instead of hiding one of the two values.
        if (const DataNode* earlier = open_.back()->Find(name)) earlier->Fail("given twice");
        // Held until the value's event arrives. Keys inside that value may overwrite it, since the
        // value's own node has copied it by then.
        key_ = name;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        const std::string_view message = error.what();
        // The library's message starts with a bracketed tag, which is cut off at the first space.
        // Without a space, npos + 1 wraps to 0 and the whole message stays.
        top.Fail(message.substr(message.find(' ') + 1));
    }

    DataNode top;

private:
    using Kind = DataNode::Kind;

    DataNode& Next(Kind kind) {
        DataNode& node = open_.empty() ? top : NextItemOf(*open_.back());
        node.kind = kind;
        return node;
    }

    DataNode& NextItemOf(DataNode& holder) {
        // Growing this vector may move its elements, but the pointers in open_ stay valid: the
        // holder is the innermost open node, so its earlier items are closed already.
        DataNode& item = holder.items.emplace_back();
        item.file = holder.file;
        if (holder.kind == Kind::List) {
            // The item is in the list by now, hence the - 1: the third item of "waves" becomes
            // "waves[2]".
            item.field = fmt::format("{}[{}]", holder.field, holder.items.size() - 1);
        } else {
            item.key = key_;
            item.field = holder.field.empty() ? key_ : holder.field + "." + key_;
        }
        return item;
    }

    bool Add(Kind kind, double number = 0) {
        Next(kind).number = number;
        return true;
    }

    bool Open(Kind kind) {
        // Checked before the push, so 64 levels may be open and the 65th fails.
        if (open_.size() == kDeepestNesting) top.Fail("nested too deeply");
        open_.push_back(&Next(kind));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::vector<DataNode*> open_;
    std::string key_;
};

}  // namespace

const DataNode* DataNode::Find(std::string_view name) const {
    const auto member = std::ranges::find(items, name, &DataNode::key);
    return member == items.end() ? nullptr : &*member;
}

void DataNode::Fail(std::string_view reason) const {
    // Gives for example "data/a.json: waves[2]: expected a number". The top node has no field, so
    // that part and its colon drop out.
    throw DataError(fmt::format("{}: {}{}{}", file ? *file : "data", field, field.empty() ? "" : ": ", reason));
}

const DataNode& DataNode::Expect(Kind expected) const {
    // Indexed by Kind, so the order must follow that enumeration.
    constexpr const char* kKindNames[] = {"null", "true or false", "a number", "a text", "a list", "an object"};
    if (kind != expected) Fail(fmt::format("expected {}", kKindNames[static_cast<int>(expected)]));
    return *this;
}

DataNode ParseData(std::string_view json, std::string file) {
    TreeBuilder builder(std::move(file));
    // The result is not needed for syntax errors, which leave as a DataError thrown from
    // parse_error.
    nlohmann::json::sax_parse(json, &builder);
    return std::move(builder.top);
}

void DataFolder::Set(std::string folder) {
    dataFolder = std::move(folder);
}

std::string DataFolder::PathOf(std::string_view path) {
    return fmt::format("{}/{}", dataFolder, path);
}

bool DataFolder::Has(std::string_view path) {
    // With an error code the query answers false for a path it cannot examine, instead of
    // throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(PathOf(path), ignored);
}

std::string DataFolder::ReadText(std::string_view path) {
    const std::ifstream file(PathOf(path), std::ios::binary);
    if (!file) throw DataError(PathOf(path) + ": the file is missing or cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

DataNode DataFolder::Read(std::string_view path) {
    return ParseData(ReadText(path), PathOf(path));
}

std::vector<std::string> DataFolder::List(std::string_view folder, std::string_view extension) {
    const std::filesystem::path top = PathOf(folder);
    std::vector<std::string> names;
    std::error_code missing;
    // The error code covers only the opening of the folder; a failure while stepping through it
    // still throws.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top, missing)) {
        if (entry.path().extension() != extension) continue;
        // For the folder "waves", the file "waves/boss/one.json" is listed as "boss/one".
        names.push_back(entry.path().lexically_relative(top).replace_extension().string());
    }
    // Directory order is unspecified, so sorting is what makes the result repeatable.
    std::ranges::sort(names);
    return names;
}
