#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/control.h"

class Image;
class Label;
class TreeCreator;
class TreeState;
struct TreeNodeInfo;

// One node of the tree under the pointer. On the desktop a click buys a level; on mobile a tap opens the tooltip,
// whose button does.
class TreeNode : public Component, public Control {
public:
    static constexpr std::string_view kShapeChild = "NodeShape";
    static constexpr std::string_view kIconChild = "NodeIcon";

    // Optional marks, which tell the node's state without relying on colour.
    Handle<Object> PurchasableMark;
    Handle<Label> LevelText;

    Signal<TreeNode&> OnNodeHoverEnter, OnNodeHoverExit, OnNodeClicked, OnNodeDoubleClicked;

    void Fields(auto& field) {
        field("PurchasableMark", PurchasableMark);
        field("LevelText", LevelText);
    }

    void Initialize(const TreeNodeInfo* nodeInfo);
    void UpdateTooltip();
    // A node shrinks once it is at its maximum.
    void ManageMySize();
    void ShowProgress(int level, bool isPurchasable, Color color);

    std::string GetNodeName() const;
    const TreeNodeInfo* NodeInfo() const { return nodeInfo_; }
    TreeCreator* GetTreeCreator() const { return treeCreator_; }
    TreeState* GetTreeState() const { return treeState_; }
    bool IsHovering() const { return isHovering_; }

    ControlCall DescribeCall() const override;

    void Awake() override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void OpenTooltipByTap();
    void BuyByClick(int clickCount);

    const TreeNodeInfo* nodeInfo_ = nullptr;
    Handle<TreeCreator> treeCreator_;
    Handle<TreeState> treeState_;
    bool isHovering_ = false;
};
