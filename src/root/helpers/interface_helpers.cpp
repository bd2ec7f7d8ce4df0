/*
 * Stateless helpers for interface code: setting labels, fitting pictures into a box, popping
 * panels in and out, and reading the pointer. A panel that is closing is found again through its
 * own address, which is the id of its closing tween. Pointer positions are in world units, except
 * that of a press, which is converted to screen coordinates.
 */
#include "root/helpers/interface_helpers.h"

#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

constexpr float kPopSeconds = 0.2f;

// Answers the scale tween.
Tween MoveAndScale(Object& element, Vec2 position, float scale) {
    Tween::LocalMove(element, position, kPopSeconds).SetEase(Ease::InOutCubic);
    return Tween::Scale(element, scale, kPopSeconds).SetEase(Ease::InOutCubic);
}

}  // namespace

void SetLabel(const Object& parent, std::string_view path, std::string_view text) {
    parent.At(path).Require<Label>().SetText(text);
}

void FunctionsNeeded::ConstrainImageSize(Object& rect, const Image& image, float maximumHeight, float maximumWidth) {
    const Vec2 size = image.sprite.Size();
    // One divisor for both sides keeps the proportions, and the 1 keeps a small sprite from
    // growing. A sprite 200 wide and 100 high in a box 150 wide and 50 high is divided by 2, which
    // gives 100 by 50.
    rect.SetSize(size / std::max({1.0f, size.y / maximumHeight, size.x / maximumWidth}));
}

Vec2 FunctionsNeeded::SizeOfSpriteNOScaling(const Object& TheSprite) {
    return TheSprite.Require<SpriteRenderer>().sprite.Size();
}

Vec2 FunctionsNeeded::SizeOfSpriteWithScaling(const Object& TheSprite) {
    return SizeOfSpriteNOScaling(TheSprite) * TheSprite.WorldScale();
}

void FunctionsNeeded::AnimateUIElement(bool show, Object& element, Vec2 startPosition, Vec2 endPosition) {
    if (!show) {
        // Only the scale tween carries the id and the callback; the move beside it runs for the
        // same time.
        MoveAndScale(element, startPosition, 0).SetId(&element).OnComplete([&element] { element.SetActive(false); });
        return;
    }
    // A panel that is shown again while it closes must not vanish when the closing ends.
    Tween::KillAllWithId(&element);
    element.SetActive(true);
    element.SetScale(0);
    element.SetLocalPosition(startPosition);
    MoveAndScale(element, endPosition, 1);
}

Vec2 FunctionsNeeded::MouseWorldPosition() {
    return Input::Position();
}

bool FunctionsNeeded::TryGetActivePointerWorldPosition(Vec2& worldPos) {
    worldPos = Input::HasPointer() ? Input::Position() : Vec2{0, 0};
    return Input::HasPointer();
}

bool FunctionsNeeded::TryGetPointerPressThisFrame(Vec2& screenPos) {
    screenPos = Input::WasPressed() ? Screen::ToScreen(Input::Position()) : Vec2{0, 0};
    return Input::WasPressed();
}
