#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

// Gives a pooled effect back a fixed time after each activation, once it has been armed.
class PSSelfer : public Component {
public:
    void TakeInfo(std::string_view MyNameOnObjectPooler, float duration);

    void OnEnable() override;

private:
    void ScheduleReturn();

    std::string myName_;
    float duration_ = 0;
    bool isArmed_ = false;
};
