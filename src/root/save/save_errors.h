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
    // `latestProgress` names a whole record that a save could not put in the file's place, or is empty.
    UnusableSave(const std::string& file, const std::string& reason, const std::string& latestProgress = "");

    std::string file;
    std::string reason;
    std::string latestProgress;
    // What the player can do about it, in words for the player.
    std::string advice;
};
