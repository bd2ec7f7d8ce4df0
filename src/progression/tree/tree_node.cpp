/*
 * Turns pointer events on a node into tooltips, sounds, purchases and signals. Initialize ties the
 * node to its data and looks up the TreeCreator and TreeState above it; the pointer handlers use
 * these without testing them, so it has to come first. The level is not kept here: it is read from
 * the player's save, and a desktop click raises it through TreeState.
 */
#include "progression/tree/tree_node.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "progression/tree/tree_creator.h"
#include "progression/tree/tree_state.h"
#include "root/build_settings.h"
#include "root/save/player_data.h"
#include "run/services/fx_manager.h"
#include "shell/tooltip_controller.h"

REGISTER_COMPONENT(TreeNode);

namespace {

constexpr float kMaxedScale = 0.8f;

}  // namespace

void TreeNode::Awake() {
    treeCreator_ = Owner().GetInParents<TreeCreator>();
    treeState_ = treeCreator_ ? treeCreator_->Owner().Get<TreeState>() : nullptr;
    if (!treeCreator_) Log::Warning("[TreeNode] TreeCreator not found in parent!");
    if (!treeState_) Log::Warning("[TreeNode] TreeState not found!");
}

void TreeNode::Initialize(const TreeNodeInfo* nodeInfo) {
    // The refresh below needs treeCreator_, so it is looked up here as well; a second run only
    // repeats the lookup.
    Awake();
    nodeInfo_ = nodeInfo;
    if (treeCreator_) treeCreator_->UpdateNodeVisuals(nodeInfo);
}

std::string TreeNode::GetNodeName() const {
    return nodeInfo_ ? nodeInfo_->NodeName : Owner().name;
}

void TreeNode::ManageMySize() {
    Object *shape = Owner().Find(kShapeChild), *icon = Owner().Find(kIconChild);
    if (!shape || !icon || !nodeInfo_) return;
    // Without a save the level counts as 0. With a maximum of 5, level 4 leaves both parts at
    // scale 1 and level 5 sets them to 0.8.
    const int level = playerData::instance ? Player().TreeNodeLevels.GetOr(nodeInfo_->NodeID(), 0) : 0;
    for (Object* part : {shape, icon}) part->SetScale(level >= nodeInfo_->NodeMaxLevel ? kMaxedScale : 1);
}

void TreeNode::ShowProgress(int level, bool isPurchasable, Color color) {
    if (PurchasableMark) PurchasableMark->SetActive(isPurchasable);
    if (!LevelText) return;
    LevelText->SetText(fmt::format("{}/{}", level, nodeInfo_->NodeMaxLevel));
    LevelText->color = Lerp(color, kWhite, 0.4f);
}

void TreeNode::UpdateTooltip() {
    if (isHovering_)
        treeCreator_->tooltip->ShowTooltip(nodeInfo_, Owner().Position(), TooltipController::kHeightOverNode);
}

ControlCall TreeNode::DescribeCall() const {
    return {"TreeNode", {nodeInfo_->NodeID()}, treeState_->IsPurchasable(nodeInfo_)};
}

void TreeNode::OnPointerEnter(const PointerEvent&) {
    isHovering_ = true;
    if (!BuildSettings::current.isMobile) UpdateTooltip();
    OnNodeHoverEnter(*this);
    FXManager::instance->PlayGeneralSound(GeneralSounds::generic_ui_hover);
}

void TreeNode::OnPointerExit(const PointerEvent&) {
    isHovering_ = false;
    if (!BuildSettings::current.isMobile) treeCreator_->tooltip->HideTooltip();
    OnNodeHoverExit(*this);
}

void TreeNode::OnPointerClick(const PointerEvent& event) {
    BuildSettings::current.isMobile ? OpenTooltipByTap() : BuyByClick(event.clickCount);
}

void TreeNode::OpenTooltipByTap() {
    FXManager::instance->PlayUIClickSound();
    treeCreator_->tooltip->ShowTooltip(nodeInfo_, Owner().Position(), TooltipController::kHeightOverTappedNode, this);
    OnNodeClicked(*this);
}

void TreeNode::BuyByClick(int clickCount) {
    // TryPurchase does not test the requirements, so they are tested before it.
    if (!TreeState::AreRequirementsMet(nodeInfo_)) return;
    // The second click of a pair raises its signal instead of buying; counts of 1 and 3 go on to
    // the purchase.
    if (clickCount == 2) return OnNodeDoubleClicked(*this);
    if (!treeState_->TryPurchase(nodeInfo_)) return;
    FXManager::instance->PlayUIClickSound();
    // Comes after the purchase, so that the tooltip is shown again with the new level already
    // stored.
    UpdateTooltip();
    OnNodeClicked(*this);
    ManageMySize();
}
