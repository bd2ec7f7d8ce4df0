#include "bench/launch.h"

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kTimeInMenu{2};

double PeakMegabytesOf(int process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("the game has ended by itself");
}

}  // namespace

Launch LaunchGame(const std::string& dataHome) {
    const std::string game = std::filesystem::read_symlink("/proc/self/exe").replace_filename("tolvrik");
    setenv("TOLVRIK", game.c_str(), true);
    setenv("XDG_DATA_HOME", dataHome.c_str(), true);
    const char* command = R"(SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null TOLVRIK_ANNOUNCE=1 exec "$TOLVRIK")";

    const Clock::time_point start = Clock::now();
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command, "r"), pclose);
    int process = 0;
    if (!output || std::fscanf(output.get(), "%d", &process) != 1) throw std::runtime_error(game + " shows no frame");
    const std::chrono::duration<double, std::milli> startup = Clock::now() - start;

    std::this_thread::sleep_for(kTimeInMenu);
    const double peak = PeakMegabytesOf(process);
    kill(process, SIGTERM);
    return {startup.count(), peak};
}
