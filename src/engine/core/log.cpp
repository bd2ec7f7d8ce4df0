/*
 * Sends lines to standard error, or to the innermost Capture while one lives. Warnings and errors
 * also enter a list of distinct problems, which is renewed at scene end and decides whether a line
 * is printed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene_state.h"

namespace {

constexpr std::size_t kMostProblemsKept = 1000;

SceneState<std::vector<std::string>> problems;
Log::Capture* capture = nullptr;

bool IsNewProblem(std::string_view line) {
    if (std::ranges::find(*problems, line) != problems->end()) return false;
    // Once the list is full, a new line is no longer stored but still counts as new, so its
    // repeats are printed too.
    if (problems->size() < kMostProblemsKept) problems->emplace_back(line);
    return true;
}

void Write(Log::Level level, const char* prefix, std::string_view line) {
    // Decided before looking at the capture, so captured problems are recorded as well.
    const bool isNews = level == Log::Level::Info || IsNewProblem(line);
    if (capture) {
        capture->lines.push_back({level, std::string(line)});
    } else if (isNews) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(Level::Info, "", line);
}
void Log::Warning(std::string_view line) {
    Write(Level::Warning, "warning: ", line);
}
void Log::Error(std::string_view line) {
    Write(Level::Error, "error: ", line);
}

const std::vector<std::string>& Log::Problems() {
    return *problems;
}

Log::Capture::Capture() : outer_(capture) {
    capture = this;
}
Log::Capture::~Capture() {
    // Captures nest, and must end in the reverse order of their making.
    capture = outer_;
}

bool Log::Capture::Contains(std::string_view text) const {
    return std::ranges::any_of(lines, [text](const Line& line) { return line.text.find(text) != std::string::npos; });
}
