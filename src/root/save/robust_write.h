#pragma once

#include <string>
#include <string_view>

class FileOperations;

// Replaces the file so that an interruption at any moment leaves the old or the new one: a flushed temporary file,
// then one rename. After two failed attempts it leaves a copy in `recoveryFolder` and answers false. Failures are
// logged, never thrown.
bool WriteFileRobustly(const std::string& filePath, std::string_view contents, const std::string& recoveryFolder,
                       FileOperations& files);
