/*
 * Pushes four groups of edge objects inward by as much as the limit marker of their side lies
 * outside the safe area. The area arrives in pixels and is converted to world units before it is
 * compared with the markers. Each pass starts from the remembered home positions, so repeated
 * calls do not add up.
 */
#include "shell/platform/safe_area_manager.h"

#include "engine/platform/screen.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(SafeAreaManager);

namespace {

void Shift(const SafeAreaManager::Objects& objects, Vec2 direction, float distance) {
    // A marker already inside the safe area gives a negative distance, which must not push its
    // group outward.
    if (distance <= 0) return;
    for (Object* object : objects) object->SetPosition(object->Position() + direction * distance);
}

}  // namespace

Rect SafeAreaManager::GetSafeArea() const {
    if (!isPreviewingNotch) return Screen::SafeArea();
    return {NSA_iPhone13ProMax.min * Screen::Size(), NSA_iPhone13ProMax.max * Screen::Size()};
}

void SafeAreaManager::ApplySafeArea(const Rect& r) {
    if (Screen::Size().x <= 0 || Screen::Size().y <= 0) return;
    ReturnHome();
    const Rect safe{Screen::ToWorld(r.min), Screen::ToWorld(r.max)};
    // With the marker at 960 and the safe edge at 900 the group moves 60 to the left; a gap of 120
    // would be cut to 94. The other three sides have no such cap.
    Shift(RightObjects, {-1, 0}, std::min(RightMostLimitTrans->Position().x - safe.max.x, MaxRightShift));
    Shift(LeftObjects, {1, 0}, safe.min.x - LeftMostLimitTrans->Position().x);
    Shift(TopObjects, {0, -1}, TopMostLimitTrans->Position().y - safe.max.y);
    Shift(BottomObjects, {0, 1}, safe.min.y - BotMostLimitTrans->Position().y);
}

// The first time, home is where the objects stand.
void SafeAreaManager::ReturnHome() {
    // On the first call the list is empty and this loop does nothing. An object listed under two
    // edges is stored twice with the same position, and later gets both shifts.
    for (const Home& home : homes_) home.object->SetLocalPosition(home.position);
    if (!homes_.empty()) return;
    for (const Objects* edge : {&RightObjects, &LeftObjects, &TopObjects, &BottomObjects}) {
        for (Object* object : *edge) homes_.push_back({object, object->LocalPosition()});
    }
}
