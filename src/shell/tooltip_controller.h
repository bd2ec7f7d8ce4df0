#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class Label;
class TreeNode;
class TreeState;
struct TreeNodeInfo;

// A floating tooltip, for a node of the upgrade tree or for free text. It pops in, sways, and shrinks away.
class TooltipController : public Component {
public:
    // Twice the gap between a node's centre and its tooltip. A finger needs more room than a mouse.
    static constexpr float kHeightOverNode = 85;
    static constexpr float kHeightOverTappedNode = 215;

    Handle<Label> DescriptionText;
    Handle<Label> CostText;
    Handle<Label> LevelText;
    Handle<Image> TooltipBackground;
    Color PurchaseableColor;
    Color UnpurchaseableColor;
    Handle<Button> PurchaseButton;  // optional; on mobile the background grows by its height
    Color NormalDescriptionColor;
    Color RequiredDescriptionColor;
    Handle<TreeState> treeState;

    // The idle motion. A speed is swings a second.
    float floatingHeight = 15;
    float floatingSpeed = 2.5f;
    float tiltAngle = 4;
    float tiltSpeed = 1.8f;
    float scaleAmplitude = 0.05f;
    float scaleSpeed = 3;
    float entranceDuration = 0.2f;
    float exitDuration = 0.15f;

    // The edges that a node's tooltip keeps within.
    float topThresholdY = 450;
    float bottomThresholdY = -5000;
    float rightThresholdX = 500;
    float leftThresholdX = -950;

    // Free text: its margin from the edges of the view, and the size of its background beyond the text.
    float edgePadding = 20;
    Vec2 BGOffsetFromText{35, 30};

    void Fields(auto& field) {
        field("DescriptionText", DescriptionText);
        field("CostText", CostText);
        field("LevelText", LevelText);
        field("TooltipBackground", TooltipBackground);
        field("PurchaseableColor", PurchaseableColor);
        field("UnpurchaseableColor", UnpurchaseableColor);
        field("PurchaseButton", PurchaseButton);
        field("NormalDescriptionColor", NormalDescriptionColor);
        field("RequiredDescriptionColor", RequiredDescriptionColor);
        field("treeState", treeState);
        field("floatingHeight", floatingHeight);
        field("floatingSpeed", floatingSpeed);
        field("tiltAngle", tiltAngle);
        field("tiltSpeed", tiltSpeed);
        field("scaleAmplitude", scaleAmplitude);
        field("scaleSpeed", scaleSpeed);
        field("entranceDuration", entranceDuration);
        field("exitDuration", exitDuration);
        field("topThresholdY", topThresholdY);
        field("bottomThresholdY", bottomThresholdY);
        field("rightThresholdX", rightThresholdX);
        field("leftThresholdX", leftThresholdX);
        field("edgePadding", edgePadding);
        field("BGOffsetFromText", BGOffsetFromText);
    }

    static void Handlers(auto& handler) {
        handler("OnPurchaseButtonClicked", &TooltipController::OnPurchaseButtonClicked);
    }

    // Positions are in the world.
    void ShowTooltip(const TreeNodeInfo* node, Vec2 PositionOfCenterUI, float additionalHeight,
                     TreeNode* sourceNode = nullptr);
    // `Anchor` is the point of the tooltip, in fractions of it, that is put there.
    void ShowTooltip(std::string_view description, Vec2 PositionOfCenterUI, float additionalHeight, Vec2 Anchor);
    void HideTooltip();

    void OnPurchaseButtonClicked();

    void Start() override;
    void Update() override;

private:
    void Init();
    Object& Background() const;
    void DescribeNode(const TreeNodeInfo& node);
    Vec2 PlaceByNode(Vec2 node, float additionalHeight) const;
    Vec2 KeepInView(Vec2 target, Vec2 anchor) const;
    bool IsKeptOpenByTapAt(Vec2 position) const;

    void PopInAt(Vec2 position);
    void StartIdleMotion();
    void StopAnimations();

    const TreeNodeInfo* currentNodeInfo_ = nullptr;
    Handle<TreeNode> currentTreeNode_;
    bool justShown_ = false;
    bool isInitialized_ = false;
    float originalWidthOfTooltip_ = 0;
    Vec2 originalScale_{1, 1};
};
