/*
 * Shows one tooltip object for a tree node or for free text. Both ShowTooltip overloads run Init
 * first, fill the labels, work out a position and hand it to PopInAt, whose entrance leads into an
 * endless idle motion. These animations all act on the owner object, so a new show or hide first
 * stops the earlier ones. On mobile, a tap elsewhere closes the tooltip.
 */
#include "shell/tooltip_controller.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/platform/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer.h"
#include "progression/tree/node_description.h"
#include "progression/tree/tree_node.h"
#include "progression/tree/tree_state.h"
#include "root/build_settings.h"
#include "root/helpers/interface_helpers.h"
#include "rules/definitions/tree_node_info.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(TooltipController);

namespace {

constexpr float kOvershoot = 1.2f;

void SwingForever(Tween tween) {
    tween.SetEase(Ease::InOutSine).SetLoops(kLoopForever, LoopType::Yoyo);
}

}  // namespace

void TooltipController::Start() {
    // Start can come after the first ShowTooltip, which must not be undone; isInitialized_ tells
    // whether one has run.
    const bool hasBeenShown = isInitialized_;
    if (!hasBeenShown) Owner().SetActive(false);
}

void TooltipController::Update() {
    // On mobile the first check after a node is shown is skipped, so that the press that opened
    // the tooltip does not close it as well.
    if (!BuildSettings::current.isMobile || std::exchange(justShown_, false)) return;
    Vec2 tap;
    if (FunctionsNeeded::TryGetPointerPressThisFrame(tap) && !IsKeptOpenByTapAt(Screen::ToWorld(tap))) HideTooltip();
}

bool TooltipController::IsKeptOpenByTapAt(Vec2 position) const {
    const Object* hit = Pointer::Raycast(position);
    return hit && (hit->IsInside(Owner()) || hit->GetInParents<TreeNode>());
}

void TooltipController::Init() {
    if (std::exchange(isInitialized_, true)) return;
    // Saved once, before free text resizes the background. A starting scale near zero is not taken
    // over, since the entrance would then grow to nothing; originalScale_ keeps its {1, 1}.
    originalWidthOfTooltip_ = Background().Size().x;
    if (Length(Owner().Scale()) >= 0.1f) originalScale_ = Owner().Scale();

    // A mouse looks through the tooltip, or it would leave the very thing that it is asking about.
    const bool isMobile = BuildSettings::current.isMobile;
    TooltipBackground->SetRaycastTarget(isMobile);
    if (!PurchaseButton) return;
    PurchaseButton->Owner().SetActive(isMobile);
    // The guard at the top matters here: a second pass would add the button's height again.
    if (isMobile) Background().SetSize(Background().Size() + Vec2{0, PurchaseButton->Owner().Size().y});
}

Object& TooltipController::Background() const {
    return TooltipBackground->Owner();
}

void TooltipController::ShowTooltip(const TreeNodeInfo* node, Vec2 PositionOfCenterUI, float additionalHeight,
                                    TreeNode* sourceNode) {
    Init();
    currentNodeInfo_ = node;
    currentTreeNode_ = sourceNode;
    justShown_ = true;
    DescribeNode(*node);
    PopInAt(PlaceByNode(PositionOfCenterUI, additionalHeight));
}

void TooltipController::DescribeNode(const TreeNodeInfo& node) {
    const int level = treeState->GetNodeLevel(&node);
    const std::optional<std::string> requirement = NodeDescription::MissingRequirement(node);
    LevelText->SetText(fmt::format("{} / {}", level, node.NodeMaxLevel));
    DescriptionText->SetText(requirement ? *requirement : NodeDescription::Effects(node, level));
    DescriptionText->color = requirement ? RequiredDescriptionColor : NormalDescriptionColor;
    CostText->SetText(NodeDescription::Costs(node, *treeState, PurchaseableColor, UnpurchaseableColor));
    if (PurchaseButton) PurchaseButton->interactable = treeState->IsPurchasable(&node);
}

// Above the node, or below it when there is no room.
Vec2 TooltipController::PlaceByNode(Vec2 node, float additionalHeight) const {
    // With the default thresholds, a 400 by 200 background, a node at (400, 300) and an
    // additionalHeight of 85, half is (200, 100) and distance 142.5. The top edge would reach
    // 542.5, above 450, so y becomes 157.5; the right edge would reach 600, past 500, so x becomes
    // 300.
    const Vec2 half = Background().Size() * 0.5f;
    const float distance = half.y + additionalHeight / 2;
    const bool isTooHigh = node.y + distance + half.y > topThresholdY;
    const bool isTooFarRight = node.x + half.x > rightThresholdX;
    return {isTooFarRight ? rightThresholdX - half.x : std::max(node.x, leftThresholdX + half.x),
            isTooHigh ? node.y - distance : std::max(node.y + distance, bottomThresholdY + half.y)};
}

void TooltipController::ShowTooltip(std::string_view description, Vec2 PositionOfCenterUI, float additionalHeight,
                                    Vec2 Anchor) {
    Init();
    DescriptionText->SetText(description);
    DescriptionText->color = NormalDescriptionColor;
    Background().SetSize(DescriptionText->PreferredSize(originalWidthOfTooltip_) + BGOffsetFromText);
    Owner().SetPivot(Anchor);
    Background().SetPivot(Anchor);
    Background().SetLocalPosition({0, 0});
    PopInAt(KeepInView(PositionOfCenterUI + Vec2{0, additionalHeight}, Anchor));
}

// Of a tooltip larger than the view, the left and bottom edges stay inside.
Vec2 TooltipController::KeepInView(Vec2 target, Vec2 anchor) const {
    // At its resting scale: its present one may be any moment of an animation.
    const Vec2 size = Background().Size() * originalScale_.x * Owner().Parent()->WorldScale().x;
    const Rect view = Screen::View();
    // The anchor decides how much of the size lies on each side of the target. With a view from
    // -960 to 960, a padding of 20, a width of 300 and an anchor of 0.5, x is held between -790
    // and 790.
    target = glm::min(target, view.max - edgePadding - (1.0f - anchor) * size);
    return glm::max(target, view.min + edgePadding + anchor * size);
}

void TooltipController::HideTooltip() {
    // Cleared even when the tooltip is already inactive, so a later purchase click finds no node.
    currentNodeInfo_ = nullptr;
    currentTreeNode_ = nullptr;
    if (!Owner().IsActiveSelf()) return;
    StopAnimations();
    Tween::Scale(Owner(), 0.0f, exitDuration).SetEase(Ease::InBack, kOvershoot).OnComplete([this] {
        Owner().SetActive(false);
        Owner().SetScale(originalScale_);
    });
}

void TooltipController::OnPurchaseButtonClicked() {
    if (!currentNodeInfo_ || !treeState || !treeState->TryPurchase(currentNodeInfo_)) return;
    FXManager::instance->PlayUIClickSound();
    if (currentTreeNode_) currentTreeNode_->ManageMySize();
    const Object& source = currentTreeNode_ ? currentTreeNode_->Owner() : Owner();
    ShowTooltip(currentNodeInfo_, source.Position(), kHeightOverNode, currentTreeNode_);
}

void TooltipController::PopInAt(Vec2 position) {
    // The idle loops never end by themselves and would go on pulling at the position, angle and
    // scale set below.
    StopAnimations();
    Owner().SetActive(true);
    Owner().SetPosition(position);
    Owner().SetAngle(0);
    Owner().SetScale(0.0f);
    Tween::Scale(Owner(), originalScale_, entranceDuration).SetEase(Ease::OutBack, kOvershoot).OnComplete([this] {
        StartIdleMotion();
    });
}

void TooltipController::StartIdleMotion() {
    // The rest position is the middle of the swing. With rest.y at 100 and a floatingHeight of 15,
    // the tooltip drops to 85, then swings to 115 and back, 1 / 2.5 = 0.4 seconds each way.
    const Vec2 rest = Owner().LocalPosition();
    Owner().SetLocalPosition({rest.x, rest.y - floatingHeight});
    Owner().SetAngle(-tiltAngle);
    SwingForever(Tween::LocalMoveY(Owner(), rest.y + floatingHeight, 1 / floatingSpeed));
    SwingForever(Tween::Rotate(Owner(), tiltAngle, 1 / tiltSpeed));
    SwingForever(Tween::Scale(Owner(), originalScale_ * (1 + scaleAmplitude), 1 / scaleSpeed));
}

void TooltipController::StopAnimations() {
    Tween::KillAllOf(Owner());
}
