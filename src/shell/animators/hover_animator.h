/*
 * Holds the targets, the hover look and the breathing settings, with the two tweens that share one
 * object's scale. Both handles may be left empty: Awake fills them from the owner, and without an
 * Image only the scale changes.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Image;

// Grows and recolours an object under the pointer, and may keep it breathing meanwhile.
class HoverAnimator : public Component {
public:
    Handle<Object> AnimatedTrans;  // the own object unless given
    // The scale itself, not a factor: at 1.15 the object goes to 1.15.
    float scaleOnHover = 1.15f;
    float scaleTransition = 0.15f;
    Ease scaleEase = Ease::OutBack;
    bool isChangeColor = false;
    Handle<Image> AnimatedImage;  // the object's own unless given
    // Used only with isChangeColor; leaving sets this colour, not the one the image had at first.
    Color originalColor;
    Color hoverColor;
    bool isBreathe = false;
    // A factor on the scale found in Start.
    float scaleFactor = 1.2f;
    // Seconds for one way of the breath, before detuning.
    float duration = 1;

    void Fields(auto& field) {
        field("AnimatedTrans", AnimatedTrans);
        field("scaleOnHover", scaleOnHover);
        field("scaleTransition", scaleTransition);
        field("scaleEase", scaleEase);
        field("isChangeColor", isChangeColor);
        field("AnimatedImage", AnimatedImage);
        field("originalColor", originalColor);
        field("hoverColor", hoverColor);
        field("isBreathe", isBreathe);
        field("scaleFactor", scaleFactor);
        field("duration", duration);
    }

    void Awake() override;
    void Start() override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

private:
    void Show(float scale, Color color);

    Tween breathingTween_;
    Tween scaleTween_;
};
