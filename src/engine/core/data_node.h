#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A fault in the game's data; the message names the file, the field and the reason.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One value of a JSON file, which remembers where it came from.
struct DataNode {
    enum class Kind { Null, Bool, Number, Text, List, Map };

    Kind kind = Kind::Null;
    double number = 0;            // also a Bool, as 0 or 1
    std::string text;             // of a Text
    std::vector<DataNode> items;  // of a List or a Map, in file order
    std::string key;              // this value's name in the Map that holds it

    std::shared_ptr<const std::string> file;
    std::string field;  // the way down from the top of the file

    const DataNode* Find(std::string_view name) const;

    [[noreturn]] void Fail(std::string_view reason) const;
    // This node; fails when it is of another kind.
    const DataNode& Expect(Kind expected) const;
};

// `file` only names the text in errors.
DataNode ParseData(std::string_view json, std::string file);

// The folder that holds the game's data. Other paths here are relative to it.
namespace DataFolder {

void Set(std::string folder);
std::string PathOf(std::string_view path);
bool Has(std::string_view path);

std::string ReadText(std::string_view path);
DataNode Read(std::string_view path);

// The files with that extension in a folder and below it, without the folder and the extension, in name order.
// A folder that is not there is empty.
std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json");

}  // namespace DataFolder
