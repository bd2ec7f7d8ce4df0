#pragma once

#include <functional>
#include <string>

#include "engine/core/signal.h"

// The process, and what the operating system does for it. All of it works without a window. Requests, listeners and
// the URL opener last until the scene ends.
namespace Application {

// Asks for the main loop to end after this frame.
void Quit();
bool IsQuitRequested();
// From now on SIGTERM, SIGINT and SIGHUP ask to quit, as closing the window does.
void QuitOnTerminationSignals();

Signal<>& OnQuit();       // the last call before the scene ends
Signal<bool>& OnPause();  // true when the system suspends the game, false when it resumes
Signal<bool>& OnFocus();  // whether the game has the focus now

// Whoever runs the frames reports these. Each signal is raised only by a change.
void NotifyQuit();
void NotifyPause(bool isPaused);
void NotifyFocus(bool hasFocus);

// $XDG_DATA_HOME/tolvrik and $XDG_CACHE_HOME/tolvrik with the usual defaults, made when missing; no closing slash.
std::string PersistentDataPath();
std::string TemporaryCachePath();
// Uses this folder and its "cache" instead, for the rest of the process; "" goes back to the usual ones.
void SetHome(std::string folder);
// Claims the persistent data folder for this process until it ends. False while another process holds it; true also
// when the folder cannot be opened, since then nobody can hold it.
bool HoldPersistentDataFolder();

// The user's locale without its encoding, such as "pt_BR" or "de"; "en" when none is set.
std::string SystemLanguage();

// An empty address does nothing. Addresses go to the opener, and only a window installs one that starts a browser.
void OpenURL(const std::string& address);
void SetURLOpener(std::function<void(const std::string&)> opener);

}  // namespace Application
