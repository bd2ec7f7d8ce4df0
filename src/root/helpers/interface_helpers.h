#pragma once

#include <string_view>

#include "engine/core/math.h"

class Image;
class Object;

// Sets the text of the Label at that path below `parent`.
void SetLabel(const Object& parent, std::string_view path, std::string_view text);

namespace FunctionsNeeded {

// Gives `rect` the native size of the image's sprite, shrunk if need be to fit the box.
void ConstrainImageSize(Object& rect, const Image& image, float maximumHeight, float maximumWidth);

// In world units, of the sprite that the object draws.
Vec2 SizeOfSpriteNOScaling(const Object& TheSprite);
Vec2 SizeOfSpriteWithScaling(const Object& TheSprite);

// Pops a panel out of `startPosition` to `endPosition`, or back in; both are in its parent's space.
void AnimateUIElement(bool show, Object& element, Vec2 startPosition, Vec2 endPosition);

Vec2 MouseWorldPosition();

// Where a pressed touch is, else the mouse; false when there is neither.
bool TryGetActivePointerWorldPosition(Vec2& worldPos);

// Whether a touch or the left mouse button went down in this frame, and where on the screen.
bool TryGetPointerPressThisFrame(Vec2& screenPos);

// The game reads pointer devices only. Polling for keys and buttons is the legacy path, which is off in every build.
enum class InputHandlingMode { None, Legacy, NewInputPath, Both };

constexpr bool IsLegacyInputEnabled() {
    return false;
}
constexpr bool IsNewInputPathEnabled() {
    return true;
}
constexpr InputHandlingMode GetActiveInputHandling() {
    return InputHandlingMode::NewInputPath;
}
constexpr bool SafeGetKeyDown(int /*key*/) {
    return false;
}
constexpr bool SafeGetKey(int /*key*/) {
    return false;
}
constexpr bool SafeGetKeyUp(int /*key*/) {
    return false;
}
constexpr bool SafeGetMouseButton(int /*button*/) {
    return false;
}
constexpr bool SafeGetMouseButtonDown(int /*button*/) {
    return false;
}
constexpr bool SafeGetMouseButtonUp(int /*button*/) {
    return false;
}

}  // namespace FunctionsNeeded
