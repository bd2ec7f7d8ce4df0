#include "engine/platform/display_loss.h"

#include <SDL.h>

#include <string_view>

#include "engine/platform/application.h"

// Last: Xlib defines names such as Window, None and Status as it likes.
#include <X11/Xlib.h>

namespace {

XIOErrorHandler ending = nullptr;

int QuitThenEnd(Display* display) {
    Application::NotifyQuit();
    return ending ? ending(display) : 0;
}

}  // namespace

void QuitWhenTheDisplayIsLost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    const XIOErrorHandler before = XSetIOErrorHandler(QuitThenEnd);
    if (before != QuitThenEnd) ending = before;
}
