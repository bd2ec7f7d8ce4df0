#include "bench/launch.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "bench/memory.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr std::chrono::seconds kTimeInMenu{2};
constexpr std::chrono::seconds kIdleTime{20};
constexpr const char* kCommand = R"(SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null TOLVRIK_ANNOUNCE=1 exec "$TOLVRIK")";

// The real game, once it has presented its first frame. It is ended by a signal, as at the end of a session.
class RunningGame {
public:
    RunningGame(const std::string& dataHome, const std::string& settings) {
        const std::string game = std::filesystem::read_symlink("/proc/self/exe").replace_filename("tolvrik");
        setenv("TOLVRIK", game.c_str(), true);
        setenv("XDG_DATA_HOME", dataHome.c_str(), true);
        const Clock::time_point start = Clock::now();
        output_.reset(popen((settings + kCommand).c_str(), "r"));
        if (!output_ || std::fscanf(output_.get(), "%d", &process_) != 1)
            throw std::runtime_error(game + " shows no frame");
        startup_ = Clock::now() - start;
    }
    ~RunningGame() { kill(process_, SIGTERM); }

    int Process() const { return process_; }
    double StartupMilliseconds() const { return startup_.count() * 1000; }

private:
    std::unique_ptr<FILE, int (*)(FILE*)> output_{nullptr, pclose};
    int process_ = 0;
    Seconds startup_{};
};

// Of all its threads, in seconds.
double ProcessorSecondsOf(int process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string line;
    if (!std::getline(stat, line)) throw std::runtime_error("the game has ended by itself");
    // The fields after the name, which is in parentheses and may hold spaces: state is the first, utime the twelfth.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
    double userTicks = 0, systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return (userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

Launch LaunchGame(const std::string& dataHome) {
    const RunningGame game(dataHome, "");
    std::this_thread::sleep_for(kTimeInMenu);
    return {game.StartupMilliseconds(), PeakMegabytesOf(game.Process())};
}

// The menu is left a little first, for what the launch has started in the background to end.
double IdleMenuCpu(const std::string& dataHome) {
    const RunningGame game(dataHome, "GALLIUM_NOOP=1 ");
    std::this_thread::sleep_for(kTimeInMenu);
    const Clock::time_point start = Clock::now();
    const double before = ProcessorSecondsOf(game.Process());
    std::this_thread::sleep_for(kIdleTime);
    const double used = ProcessorSecondsOf(game.Process()) - before;
    return 100 * used / Seconds(Clock::now() - start).count();
}
