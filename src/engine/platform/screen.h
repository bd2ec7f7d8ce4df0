#pragma once

#include <optional>

#include "engine/core/math.h"

// The surface that the game is shown on. Screen points are pixels from its bottom left corner.
namespace Screen {

// What the game asks of the display. A window follows it between frames; without one it is only remembered.
struct Settings {
    int width = 1920;
    int height = 1080;
    bool isFullScreen = false;
    bool isVSyncOn = true;
    int targetFrameRate = 0;  // an upper limit; 0 or less for none but the display's rate
    bool isKeptAwake = false;

    bool operator==(const Settings&) const = default;
};

const Settings& Requested();
void SetResolution(int width, int height, bool isFullScreen);
void SetVSync(bool isOn);
void SetTargetFrameRate(int framesPerSecond);
void SetKeptAwake(bool isKeptAwake);

// The real size in pixels, set by the window or by a tool. 1920 x 1080 until then.
Vec2 Size();
void SetSize(int width, int height);

// The pixels that no notch covers: all of them, unless set.
Rect SafeArea();
void SetSafeArea(std::optional<Rect> pixels);

// The camera's width over its height; it is always 1080 units high.
void SetAspect(float aspect);
// What the camera sees of the world, and the pixels that show it, between the black bars.
Rect View();
Rect Viewport();
float PixelsPerUnit();

Vec2 ToWorld(Vec2 screenPoint);
Vec2 ToScreen(Vec2 worldPoint);

}  // namespace Screen
