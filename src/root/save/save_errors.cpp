/*
 * Builds the error that stops the game on an unusable save: the message names the file and the
 * fault, and the advice depends on whether a whole second record was named.
 */
#include "root/save/save_errors.h"

#include <fmt/core.h>

#include <filesystem>

namespace {

std::string AdviceOn(const std::string& file, const std::string& latestProgress) {
    if (latestProgress.empty())
        return "The file has not been changed. To start afresh, move or delete it and launch Tolvrik again.";
    // Only the bare name is given for the renaming: for "/saves/tvk.su" it reads "rename that one
    // to tvk.su".
    return fmt::format(
        "The file has not been changed. Your latest progress is whole in '{}', which the last save left beside it: "
        "to play on, move the damaged file away, rename that one to {} and launch Tolvrik again.",
        latestProgress, std::filesystem::path(file).filename().string());
}

}  // namespace

UnusableSave::UnusableSave(const std::string& file, const std::string& reason, const std::string& latestProgress)
    : std::runtime_error("The save file '" + file + "' cannot be used: " + reason),
      file(file),
      reason(reason),
      latestProgress(latestProgress),
      advice(AdviceOn(file, latestProgress)) {}
