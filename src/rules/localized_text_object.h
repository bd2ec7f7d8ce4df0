#pragma once

#include <string>

#include "engine/scene/component.h"

// Shows one fixed text key in the Label of its object. On the object "EffectsDropdown" it names the options instead.
class LocalizedTextObject : public Component {
public:
    std::string TheKey;  // Empty leaves the label as it is.
    std::string TheTag;  // A placeholder to fill with TheValue; empty for none.
    std::string TheValue;

    void Fields(auto& field) {
        field("TheKey", TheKey);
        field("TheTag", TheTag);
        field("TheValue", TheValue);
    }

    void Start() override { UpdateFromOutside(); }
    void UpdateFromOutside();
};
