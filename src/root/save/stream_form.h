#pragma once

#include <string>
#include <string_view>

// The desktop save's wrapping: a binary object stream (MS-NRBF) whose only object is one string.
namespace StreamForm {

std::string Wrap(std::string_view text);

// The string inside `stream`; bytes after the end record are ignored. Throws DamagedSave.
std::string_view Unwrap(std::string_view stream);

}  // namespace StreamForm
