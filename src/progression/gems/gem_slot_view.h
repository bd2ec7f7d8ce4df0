#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"

class Button;
class Object;
struct GemSavedData;

// One gem's card: locked behind a price, or the gem with a line for each level and the buttons to raise and reroll it.
class GemSlotView {
public:
    explicit GemSlotView(Object& slot);

    void ShowLocked(int price) const;
    // There is no next level's price at the limit.
    void ShowGem(const GemSavedData& gem, SpriteRef icon, int levelLimit, std::optional<double> levelPrice,
                 double rerollPrice) const;

    Handle<Button> levelButton;
    Handle<Button> rerollButton;
    Handle<Button> unlockButton;

private:
    Handle<Object> slot_;
};
