#pragma once

#include <memory>
#include <string_view>

#include "engine/core/data_node.h"

class Object;

// Scene and template files (docs/data.md).

// The object of a file such as "scenes/main", with its includes, parameters and repeats written out.
DataNode ReadObjectFile(std::string_view path);
DataNode ExpandObject(DataNode object);

// Makes the object that a written-out description gives, outside the scene.
std::unique_ptr<Object> BuildObject(const DataNode& description);
