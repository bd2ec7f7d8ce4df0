#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

// The diagnostic log, on standard error.
namespace Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);

// The distinct warnings and errors since the last scene ended, in order of appearance. A repeated one is printed once.
const std::vector<std::string>& Problems();

// Collects the log in place of standard error for as long as it lives.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    bool Contains(std::string_view text) const;

    struct Line {
        Level level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    Capture* outer_;
};

// Runs one callback of a frame. Its failure is logged and ends that callback only, so the game and its saving go on.
template <class Callback>
void Guarded(Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& failure) {
        Error(failure.what());
    }
}

}  // namespace Log
