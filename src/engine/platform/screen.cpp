/*
 * Keeps what the game asks of the display apart from the size it really has, and maps between
 * pixels and world units. The mapping is worked out anew on each call from the size and the
 * aspect, so a change to either shows at once. View gives the scale, the scale gives Viewport, and
 * both conversions rest on the two.
 */
#include "engine/platform/screen.h"

#include <glm/common.hpp>

#include "engine/core/scene_state.h"

namespace {

struct State {
    Screen::Settings requested;
    Vec2 size{1920, 1080};
    std::optional<Rect> safeArea;
    std::optional<float> aspect;
};

SceneState<State> state;

}  // namespace

const Screen::Settings& Screen::Requested() {
    return state->requested;
}

void Screen::SetResolution(int width, int height, bool isFullScreen) {
    state->requested.width = width;
    state->requested.height = height;
    state->requested.isFullScreen = isFullScreen;
}

void Screen::SetVSync(bool isOn) {
    state->requested.isVSyncOn = isOn;
}

void Screen::SetTargetFrameRate(int framesPerSecond) {
    state->requested.targetFrameRate = framesPerSecond;
}

void Screen::SetKeptAwake(bool isKeptAwake) {
    state->requested.isKeptAwake = isKeptAwake;
}

Vec2 Screen::Size() {
    return state->size;
}

void Screen::SetSize(int width, int height) {
    // At least one pixel each way keeps the scale above zero, since ToWorld divides by it.
    state->size = Vec2(std::max(width, 1), std::max(height, 1));
}

Rect Screen::SafeArea() {
    return state->safeArea.value_or(Rect{{0, 0}, Size()});
}

void Screen::SetSafeArea(std::optional<Rect> pixels) {
    state->safeArea = pixels;
}

void Screen::SetAspect(float aspect) {
    // A value that is refused leaves the earlier aspect in force.
    if (std::isfinite(aspect) && aspect > 0) state->aspect = aspect;
}

Rect Screen::View() {
    if (!state->aspect) return kWorldView;
    const Vec2 corner{kWorldView.max.y * *state->aspect, kWorldView.max.y};
    return {-corner, corner};
}

Rect Screen::Viewport() {
    const Vec2 size = glm::round(View().Size() * PixelsPerUnit());
    // Rounding down gives an odd spare pixel to the right or top: 1921 pixels around a picture of
    // 1920 start it at 0.
    const Vec2 corner = glm::floor((Size() - size) / 2.0f);
    return {corner, corner + size};
}

float Screen::PixelsPerUnit() {
    const Vec2 fit = Size() / View().Size();
    return std::min(fit.x, fit.y);
}

Vec2 Screen::ToWorld(Vec2 screenPoint) {
    return (screenPoint - Viewport().Center()) / PixelsPerUnit();
}

Vec2 Screen::ToScreen(Vec2 worldPoint) {
    return Viewport().Center() + worldPoint * PixelsPerUnit();
}
