#pragma once

#include "engine/scene/object.h"
#include "root/helpers/interface_helpers.h"

// Pops one of the menu's panels out of its button, or back into it, wherever the menu has been slid to.
inline void PopMenuPanel(bool isShow, Object& panel, const Object& button, Vec2 showPosition) {
    FunctionsNeeded::AnimateUIElement(isShow, panel, panel.Parent()->ToLocal(button.Position()), showPosition);
}
