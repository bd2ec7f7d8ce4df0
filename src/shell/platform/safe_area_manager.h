#pragma once

#include <vector>

#include "engine/scene/object.h"

// Moves what hugs the screen's edges out from under a phone's notch and rounded corners.
class SafeAreaManager : public Component {
public:
    using Objects = std::vector<Handle<Object>>;

    // Tries the layout without a phone: the safe area is then these fractions of the screen.
    bool isPreviewingNotch = false;
    Rect NSA_iPhone13ProMax{{0.05075594f, 0.049065422f}, {0.05075594f + 0.8984881f, 1}};

    // How far out the interface reaches.
    Handle<Object> RightMostLimitTrans, LeftMostLimitTrans, TopMostLimitTrans, BotMostLimitTrans;
    Objects RightObjects, LeftObjects, TopObjects, BottomObjects;
    float MaxRightShift = 94;

    void Fields(auto& field) {
        field("isPreviewingNotch", isPreviewingNotch);
        field("RightMostLimitTrans", RightMostLimitTrans);
        field("LeftMostLimitTrans", LeftMostLimitTrans);
        field("TopMostLimitTrans", TopMostLimitTrans);
        field("BotMostLimitTrans", BotMostLimitTrans);
        field("RightObjects", RightObjects);
        field("LeftObjects", LeftObjects);
        field("TopObjects", TopObjects);
        field("BottomObjects", BottomObjects);
        field("MaxRightShift", MaxRightShift);
    }

    static void Handlers(auto& handler) { handler("ManageSafeArea", &SafeAreaManager::ManageSafeArea); }

    // Both in pixels.
    Rect GetSafeArea() const;
    void ApplySafeArea(const Rect& r);
    void ManageSafeArea() { ApplySafeArea(GetSafeArea()); }

private:
    // Local, because the panels that hold the objects slide.
    struct Home {
        Handle<Object> object;
        Vec2 position;
    };

    void ReturnHome();

    std::vector<Home> homes_;
};
