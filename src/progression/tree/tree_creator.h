#pragma once

#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"
#include "rules/definitions/tree_info.h"

class Image;
class TooltipController;
class TreeLink;
class TreeState;
class UILineRenderer;

NAMED_ENUM(InaccessibleNodeDisplayMode, Hide, Show);

// The view of the upgrade tree: one object for each node and link of the definition, built when the view is first
// shown, and coloured, hidden and revealed by the rules of the TreeState beside it.
class TreeCreator : public Component {
public:
    Ref<TreeInfo> treeAsset;
    TemplateRef nodeTemplate;
    TemplateRef linkTemplate;
    Handle<TooltipController> tooltip;
    // A boss node is one that costs ClearCurrency.
    SpriteRef DefaultNodeShape_Normal;
    SpriteRef FullyGainedNodeShape_Normal;
    SpriteRef DefaultNodeShape_Boss;
    SpriteRef FullyGainedNodeShape_Boss;
    Handle<Object> nodesParent;  // made when missing
    Handle<Object> linksParent;
    float distancesMultiplier = 1;
    bool enableRealtimeSync = true;  // rebuilds, on activation, objects that do not match the definition
    bool centerTree = true;
    InaccessibleNodeDisplayMode inaccessibleNodeDisplay = InaccessibleNodeDisplayMode::Show;
    // For a link template without a TreeLink.
    SpriteRef defaultLinkSprite;
    Color defaultUnlockedLinkColor{1, 1, 1, 1};
    Color defaultLockedLinkColor{0.5f, 0.5f, 0.5f, 1};

    // No game is running: the view shows the definition, and knows of no player.
    bool isAuthoring = false;

    void Fields(auto& field) {
        field("treeAsset", treeAsset);
        field("nodeTemplate", nodeTemplate);
        field("linkTemplate", linkTemplate);
        field("tooltip", tooltip);
        field("DefaultNodeShape_Normal", DefaultNodeShape_Normal);
        field("FullyGainedNodeShape_Normal", FullyGainedNodeShape_Normal);
        field("DefaultNodeShape_Boss", DefaultNodeShape_Boss);
        field("FullyGainedNodeShape_Boss", FullyGainedNodeShape_Boss);
        field("nodesParent", nodesParent);
        field("linksParent", linksParent);
        field("distancesMultiplier", distancesMultiplier);
        field("enableRealtimeSync", enableRealtimeSync);
        field("centerTree", centerTree);
        field("inaccessibleNodeDisplay", inaccessibleNodeDisplay);
        field("defaultLinkSprite", defaultLinkSprite);
        field("defaultUnlockedLinkColor", defaultUnlockedLinkColor);
        field("defaultLockedLinkColor", defaultLockedLinkColor);
    }

    const TreeInfo* TreeAsset() const { return treeAsset; }
    const TemplateRef& NodeTemplate() const { return nodeTemplate; }
    const TemplateRef& LinkTemplate() const { return linkTemplate; }
    float DistancesMultiplier() const { return distancesMultiplier; }
    SpriteRef DefaultLinkSprite() const { return defaultLinkSprite; }
    Color DefaultUnlockedLinkColor() const { return defaultUnlockedLinkColor; }
    Color DefaultLockedLinkColor() const { return defaultLockedLinkColor; }

    // --- Starting, and finding the objects (tree_creator.cpp)
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void StartTreeSystem();
    void InitLinksDicts();
    void SaveInstantiatedNodesToSerialization();
    void RestoreInstantiatedNodesFromSerialization();
    void DiscoverExistingNodesInScene();
    bool ShouldPerformFullSync() const;
    void TriggerLineRecovery();
    static void CleanupUILineRendererSegments();

    // These give null for what is not there.
    Object* GetNodeObject(const TreeNodeInfo* node) const;
    Image* GetNodeShapeImage(const TreeNodeInfo* node) const;
    Image* GetNodeIconImage(const TreeNodeInfo* node) const;
    const TreeNodeInfo* GetNodeInfoFromObject(const Object* nodeObject) const;
    UILineRenderer* GetLink(const TreeNodeInfo* oneNode, const TreeNodeInfo* otherNode) const;

    static void DebugLog(std::string_view message);
    static void DebugLogWarning(std::string_view message);
    static void DebugLogError(std::string_view message);

    // --- Showing the player's progress (tree_creator_looks.cpp)
    void UpdateNodeVisuals(const TreeNodeInfo* treeNode);
    void UpdateAllNodeColors();
    void UpdateNodeShapeColor(const TreeNodeInfo* node);
    void UpdateAllNodeShapeColors();

    bool ShouldLinkBeLocked(const Object* fromNode, const Object* toNode) const;
    void UpdateLinkColor(const TreeNodeInfo* FromNode, const TreeNodeInfo* ToNode);
    void UpdateAllLinkColors();

    void ApplyAccessibilityDisplayRules();
    void ShowAllNodesAndConnections();
    void HideInaccessibleNodesAndConnections();
    void ShowConnectedNodesAndLinks_OnNodeLevelChanged(const TreeNodeInfo* node);
    void ShowHideLink(const TreeNodeInfo* FromNode, const TreeNodeInfo* ToNode, bool show);

    // --- Building (tree_creator_building.cpp)
    void SyncWithTreeData();
    bool ValidateConfiguration() const;
    void CreateParentObjects();
    Vec2 CalculateNodeWorldPosition(const TreeNodeInfo* node) const;

    void CreateNodes();
    void AddInstantiatedNode(const TreeNodeInfo* node);
    void UpdateInstantiatedNode(const TreeNodeInfo* node);
    void RemoveInstantiatedNode(const TreeNodeInfo* node);
    void SetupNodeVisuals(const TreeNodeInfo* node);
    void SetupTreeNodeComponent(const TreeNodeInfo* node);
    void UpdateNodeShapeSize(const TreeNodeInfo* node);

    void CreateLinks();
    UILineRenderer* CreateLink(const TreeNodeInfo* fromNode, const TreeNodeInfo* toNode, float curveAmount);
    void SetupLink(Object& link, Object& fromNode, Object& toNode, float curveAmount);
    void RecreateAllLinks();

    // Of the nodes' centres, in their parent.
    Rect NodeBounds() const;
    void ApplyCentering();
    void ApplyUncentering();

private:
    friend class TreeAuthoring;

    struct NodeReference {
        const TreeNodeInfo* nodeInfo;
        Handle<Object> nodeObject;
    };
    using NodePair = std::pair<const TreeNodeInfo*, const TreeNodeInfo*>;

    // The same for both orders.
    static NodePair PairOf(const TreeNodeInfo* oneNode, const TreeNodeInfo* otherNode);
    static void DestroyChildren(Object* parent);
    // Logs a failure as "[TreeCreator] Error <doing>: <reason>", so that one broken link does not stop the rest.
    static void TryOnLine(UILineRenderer& line, void (UILineRenderer::*step)(), std::string_view doing);

    bool IsOnScreen() const;
    std::vector<Object*> LinkObjects() const;
    std::vector<UILineRenderer*> ActiveLines() const;
    void ShowNodeIcon(const TreeNodeInfo* node, float largestSide);
    SpriteRef ShapeOf(const TreeNodeInfo* node, bool isMaxed) const;
    void DestroyLinks(std::string_view occasion);
    void RecreateLinksOfMovedNodes();

    std::map<const TreeNodeInfo*, Handle<Object>> instantiatedNodes_;
    std::map<NodePair, Handle<UILineRenderer>> createdLinks_;
    std::vector<NodeReference> serializedNodeReferences_;  // what the view keeps while it is inactive
    Handle<TreeState> treeState_;                          // null until the view has started
    bool areShapeColorsStale_ = false;
};
