#pragma once

#include <stdexcept>
#include <string>

// What is wrong with a save's content. The layers that raise it do not know which file they are reading.
class DamagedSave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save file exists but the game cannot run on it. The file is left exactly as it is.
class UnusableSave : public std::runtime_error {
public:
    UnusableSave(const std::string& file, const std::string& reason)
        : std::runtime_error("The save file '" + file + "' cannot be used: " + reason), file(file), reason(reason) {}

    std::string file;
    std::string reason;
};
