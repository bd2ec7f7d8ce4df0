#include "engine/platform/window.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/video.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_source.h"
#include "engine/scene/scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUnseenFrameRate = 30;
constexpr int kUsualRefreshRate = 60;
// On a screen, the loop's own limit lies a little above the display's rate: it holds only where vertical sync does
// not, and would otherwise end just after a sync now and then and miss it. A display that no screen shows has no sync.
constexpr double kVSyncHeadroom = 1.1;
constexpr float kIconWidth = 256;
constexpr float kCursorScale = 0.8f;

SdlPointer<SDL_Surface> SurfaceOf(SpriteRef sprite, float pixelsPerUnit) {
    return ToSurface(RasterizeOne({sprite.Source(), pixelsPerUnit}).bitmap);
}

SDL_Cursor* CreateCursor(SpriteRef sprite) {
    if (!sprite) return nullptr;
    const Vec2 tip = Vec2{-sprite.Bounds().min.x, sprite.Bounds().max.y} * kCursorScale;
    return SDL_CreateColorCursor(SurfaceOf(sprite, kCursorScale).get(), RoundToInt(tip.x), RoundToInt(tip.y));
}

std::optional<PointerButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return PointerButton::Left;
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        default: return std::nullopt;
    }
}

struct KeyName {
    SDL_Keycode code;
    Key key;
};
constexpr std::array<KeyName, 5> kKeys{{{SDLK_ESCAPE, Key::Escape},
                                        {SDLK_RETURN, Key::Return},
                                        {SDLK_SPACE, Key::Space},
                                        {SDLK_TAB, Key::Tab},
                                        {SDLK_BACKSPACE, Key::Backspace}}};

std::optional<Key> KeyOf(SDL_Keycode code) {
    const auto* known = std::ranges::find(kKeys, code, &KeyName::code);
    return known != kKeys.end() ? std::optional(known->key) : std::nullopt;
}

void OpenInBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) Log::Warning("cannot open " + address + ": " + SDL_GetError());
}

void RestSoundCard() {
    if (AudioDevice* device = AudioDevice::Current()) device->RestIfSilent();
}

// The offscreen and dummy drivers show nothing, and their display is only a stand-in.
bool IsOnAScreen() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver != "offscreen" && driver != "dummy";
}

// A window larger than the desktop would hold the edges of the game, and the buttons on them, out of reach, at every
// launch after: it keeps the chosen shape, shrunk into the room that the desktop and the window's frame leave.
SDL_Rect WindowBounds(SDL_Window* window, int display, int width, int height) {
    SDL_Rect room{};
    if (!IsOnAScreen() || SDL_GetDisplayUsableBounds(display, &room) != 0) return {0, 0, width, height};
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);  // unknown until the window is first shown
    const float fit = std::min({1.0f, static_cast<float>(room.w - left - right) / static_cast<float>(width),
                                static_cast<float>(room.h - top - bottom) / static_cast<float>(height)});
    if (!(fit > 0)) return {0, 0, width, height};
    return {0, 0, std::max(1, static_cast<int>(static_cast<float>(width) * fit)),
            std::max(1, static_cast<int>(static_cast<float>(height) * fit))};
}

// For a launcher that waits until the game is up: the process's id, on standard output.
void AnnounceIfAsked() {
    if (!std::getenv("TOLVRIK_ANNOUNCE")) return;
    std::printf("%d\n", getpid());
    std::fflush(stdout);
}

}  // namespace

class Window::Loop {
public:
    explicit Loop(const Look& look) : cursor_(CreateCursor(look.cursor), SDL_FreeCursor) {
        SDL_SetWindowTitle(window_, look.title.c_str());
        SDL_SetWindowMinimumSize(window_, 192, 108);
        if (look.icon) SDL_SetWindowIcon(window_, SurfaceOf(look.icon, kIconWidth / look.icon.Size().x).get());
        if (cursor_) SDL_SetCursor(cursor_.get());
        SDL_StopTextInput();
        QuitWhenTheDisplayIsLost();
    }

    void Run(Scene& scene) {
        FollowSettings();
        SDL_ShowWindow(window_);
        Clock::time_point lastStart = Clock::now();
        while (!Application::IsQuitRequested()) {
            const Clock::time_point start = Clock::now();
            FollowSettings();
            for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
            if (IsSeen()) MeasureScreen();
            scene.RunFrame(std::chrono::duration<float>(start - std::exchange(lastStart, start)).count());
            IsSeen() ? Log::Guarded([&] { Present(scene); }) : RestSoundCard();
            std::this_thread::sleep_until(start + std::chrono::duration<double>(1 / FrameRateLimit()));
        }
    }

    bool isClosedByKeys = false;

private:
    bool IsSeen() const { return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)); }

    void Present(Scene& scene) {
        renderer_.Draw(scene);
        video_.Present();
        if (!std::exchange(hasPresented_, true)) AnnounceIfAsked();
    }

    double FrameRateLimit() const {
        if (!IsSeen()) return kUnseenFrameRate;
        SDL_DisplayMode mode{};
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode);
        const int refreshRate = mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate;
        const double limit = refreshRate * (applied_->isVSyncOn && IsOnAScreen() ? kVSyncHeadroom : 1);
        return applied_->targetFrameRate > 0 ? std::min<double>(limit, applied_->targetFrameRate) : limit;
    }

    void FollowSettings() {
        const Screen::Settings& wanted = Screen::Requested();
        if (applied_ == wanted) return;
        const auto shapeOf = [](const Screen::Settings& s) { return std::tuple(s.width, s.height, s.isFullScreen); };
        if (!applied_ || shapeOf(*applied_) != shapeOf(wanted)) Reshape(wanted);
        video_.MakeCurrent();
        SDL_GL_SetSwapInterval(wanted.isVSyncOn ? 1 : 0);
        wanted.isKeptAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        applied_ = wanted;
    }

    // Full screen keeps the desktop's own mode, where the picture is sharpest and other windows stay in place. The
    // window first takes the desktop's size itself, since there may be no window manager to give it.
    void Reshape(const Screen::Settings& wanted) {
        if (wanted.isFullScreen && applied_ && applied_->isFullScreen) return;
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        SDL_Rect bounds = WindowBounds(window_, display, wanted.width, wanted.height);
        if (wanted.isFullScreen) SDL_GetDisplayBounds(display, &bounds);
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        const int centre = SDL_WINDOWPOS_CENTERED_DISPLAY(display);
        SDL_SetWindowPosition(window_, centre, centre);
        if (wanted.isFullScreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void MeasureScreen() const {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        if (width > 0 && height > 0) Screen::SetSize(width, height);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return Application::Quit();
            case SDL_APP_WILLENTERBACKGROUND: return Application::NotifyPause(true);
            case SDL_APP_DIDENTERFOREGROUND: return Application::NotifyPause(false);
            case SDL_RENDER_DEVICE_RESET: return renderer_.ReloadTextures();
            case SDL_WINDOWEVENT: return HandleWindowEvent(event.window);
            case SDL_MOUSEMOTION: return MovePointer(event.motion.which, event.motion.x, event.motion.y);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return HandleButton(event.button);
            case SDL_KEYDOWN: return HandleKey(event.key);
            case SDL_MOUSEWHEEL: return Input::Scroll(event.wheel.preciseY);
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& event) const {
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::NotifyFocus(true);
            case SDL_WINDOWEVENT_FOCUS_LOST: return Application::NotifyFocus(false);
            case SDL_WINDOWEVENT_SIZE_CHANGED: return MeasureScreen();
        }
    }

    // A key held down repeats, and each repeat would close one more dialog.
    void HandleKey(const SDL_KeyboardEvent& event) const {
        const SDL_Keycode code = event.keysym.sym;
        if (isClosedByKeys && (code == SDLK_RETURN || code == SDLK_ESCAPE)) Application::Quit();
        const std::optional<Key> key = KeyOf(code);
        if (key && !event.repeat) Input::PressKey(*key);
    }

    void HandleButton(const SDL_MouseButtonEvent& event) const {
        const std::optional<PointerButton> button = ButtonOf(event.button);
        if (!button) return;
        MovePointer(event.which, event.x, event.y);
        event.state == SDL_PRESSED ? Input::Press(*button) : Input::Release(*button);
    }

    // SDL reports the primary touch as a mouse of its own, and counts in window points, which may be several pixels.
    void MovePointer(Uint32 mouse, int x, int y) const {
        int width = 1, height = 1;
        SDL_GetWindowSize(window_, &width, &height);
        Input::SetTouch(mouse == SDL_TOUCH_MOUSEID);
        Input::MoveTo(Screen::ToWorld(Vec2(x, height - y) / Vec2(width, height) * Screen::Size()));
    }

    Video video_{Video::Output::Display};
    SDL_Window* window_ = &video_.NativeWindow();
    Renderer renderer_{video_};
    SdlPointer<SDL_Cursor> cursor_;
    std::optional<Screen::Settings> applied_;
    bool hasPresented_ = false;
};

Window::Window(const Look& look) : loop_(std::make_unique<Loop>(look)) {
    Application::QuitOnTerminationSignals();
}

Window::~Window() = default;

void Window::Run(Scene& scene) {
    Application::SetURLOpener(OpenInBrowser);
    loop_->Run(scene);
    Application::NotifyQuit();
}

void Window::RunAsDialog(Scene& scene) {
    if (!IsOnAScreen()) return;  // nobody could close it
    loop_->isClosedByKeys = true;
    loop_->Run(scene);
}
