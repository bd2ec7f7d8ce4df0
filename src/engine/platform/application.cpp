/*
 * Keeps a scene's quit, pause and focus state with its signals, works out the data and cache
 * folders, and reads the locale. Quit only sets a flag for a loop to poll through IsQuitRequested;
 * listeners hear of the end through NotifyQuit. The Notify calls store the new value first and
 * raise a signal when the old one differed. Folders are worked out and made anew on every path
 * call, so a SetHome takes effect from the next one.
 */
#include "engine/platform/application.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"

namespace {

constexpr std::string_view kFolderName = "tolvrik";

struct State {
    std::atomic<bool> isQuitRequested = false;  // also set by a signal handler
    bool hasQuit = false;
    bool isPaused = false;
    bool hasFocus = true;
    Signal<> onQuit;
    Signal<bool> onPause;
    Signal<bool> onFocus;
    std::function<void(const std::string&)> openURL;
};

SceneState<State> state;
// Outside State, so that it outlasts the scene.
std::string homeOverride;

std::string Environment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

std::filesystem::path UserHome() {
    if (std::string home = Environment("HOME"); !home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : ".";
}

// The XDG rules have a relative path ignored.
std::filesystem::path UserFolder(const char* variable, std::string_view usualPlace) {
    const std::filesystem::path chosen = Environment(variable);
    // An unset variable gives an empty path, which is not absolute either: with HOME=/home/me the
    // data folder then lies in /home/me/.local/share.
    return (chosen.is_absolute() ? chosen : UserHome() / usualPlace) / kFolderName;
}

// A folder that cannot be made is reported by whoever then fails to write in it.
std::string Made(const std::filesystem::path& folder) {
    // Given an error code, create_directories reports a failed disk operation in it instead of
    // throwing.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.string();
}

}  // namespace

void Application::Quit() {
    state->isQuitRequested = true;
}

bool Application::IsQuitRequested() {
    return state->isQuitRequested;
}

void Application::QuitOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { Quit(); };
    // A closed terminal, and the end of a desktop session, send SIGHUP, often right after SIGTERM.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

Signal<>& Application::OnQuit() {
    return state->onQuit;
}

Signal<bool>& Application::OnPause() {
    return state->onPause;
}

Signal<bool>& Application::OnFocus() {
    return state->onFocus;
}

void Application::NotifyQuit() {
    // The flag is set before the listeners run, so a listener that leads back here does not raise
    // the signal again.
    if (!std::exchange(state->hasQuit, true)) Log::Guarded([] { state->onQuit(); });
}

void Application::NotifyPause(bool isPaused) {
    if (std::exchange(state->isPaused, isPaused) != isPaused) Log::Guarded([=] { state->onPause(isPaused); });
}

void Application::NotifyFocus(bool hasFocus) {
    if (std::exchange(state->hasFocus, hasFocus) != hasFocus) Log::Guarded([=] { state->onFocus(hasFocus); });
}

std::string Application::PersistentDataPath() {
    return homeOverride.empty() ? Made(UserFolder("XDG_DATA_HOME", ".local/share")) : Made(homeOverride);
}

std::string Application::TemporaryCachePath() {
    return homeOverride.empty() ? Made(UserFolder("XDG_CACHE_HOME", ".cache")) : Made(homeOverride + "/cache");
}

void Application::SetHome(std::string folder) {
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    homeOverride = std::move(folder);
}

// The lock belongs to the open folder, which stays open until the process ends, however it ends.
bool Application::HoldPersistentDataFolder() {
    // Without O_CLOEXEC a program started from this process would inherit the descriptor and could
    // keep the lock after this process has ended.
    const int folder = open(PersistentDataPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return true;
    if (flock(folder, LOCK_EX | LOCK_NB) == 0) return true;
    // Read before close, which may change errno. Any other failure, such as a file system without
    // locks, counts as not held.
    const bool isHeld = errno == EWOULDBLOCK;
    close(folder);
    return !isHeld;
}

std::string Application::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = Environment(variable);
        const std::string name = locale.substr(0, locale.find_first_of(".@"));
        // LC_ALL=C ends the search with "en" even if LANG names a language, while a bare ".UTF-8"
        // leaves an empty name and the next variable is tried.
        if (!name.empty()) return name == "C" || name == "POSIX" ? "en" : name;
    }
    return "en";
}

void Application::OpenURL(const std::string& address) {
    if (!address.empty() && state->openURL) state->openURL(address);
}

void Application::SetURLOpener(std::function<void(const std::string&)> opener) {
    state->openURL = std::move(opener);
}
