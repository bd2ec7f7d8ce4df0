/*
 * Compares the definition file's text with the last text read and, on a difference, parses it into
 * a separate tree before touching the live one. The same nodes in the same order are updated in
 * place; anything else swaps in the whole new tree.
 */
#include "tree/definition_follower.h"

#include <algorithm>

#include "rules/definition_checks.h"

namespace {

TreeInfo ParseTree(const std::string& text, const std::string& file) {
    const DataNode data = ParseData(text, file);
    TreeInfo tree;
    ReadData(DataValue{data}, tree);
    CheckRecordReferences();
    CheckDefinition(tree);
    tree.LinkNodes();
    return tree;
}

bool HaveSameStructure(const TreeInfo& one, const TreeInfo& other) {
    return one.FirstNodePosition == other.FirstNodePosition &&
           std::ranges::equal(one.TreeNodes, other.TreeNodes, {}, &TreeNodeInfo::nodeID, &TreeNodeInfo::nodeID);
}

bool IsSameConnection(const NodeConnection& one, const NodeConnection& other) {
    return one.targetID == other.targetID && one.curveAmount == other.curveAmount;
}

}  // namespace

DefinitionFollower::DefinitionFollower(TreeInfo& tree, std::string file)
    : tree_(tree), file_(std::move(file)), text_(DataFolder::ReadText(file_)) {}

bool DefinitionFollower::FollowEdits() {
    const std::string text = DataFolder::ReadText(file_);
    // The new text is remembered even if parsing then throws, so a faulty edit is reported once
    // and not at each call.
    if (std::exchange(text_, text) == text) return false;
    TreeInfo edited = ParseTree(text, file_);
    if (HaveSameStructure(tree_, edited)) {
        EditNodes(std::move(edited));
    } else {
        ReplaceTree(std::move(edited));
    }
    return true;
}

void DefinitionFollower::ReplaceTree(TreeInfo edited) {
    // Moving the vector keeps its elements where they are, so pointers to the old nodes stay
    // valid.
    formerNodes_.push_back(std::move(tree_.TreeNodes));
    tree_ = std::move(edited);
    tree_.NotifyTreeStructureChanged();
}

// The nodes keep their addresses, and so their objects.
void DefinitionFollower::EditNodes(TreeInfo edited) {
    // Needs equal lengths, which HaveSameStructure has checked. Afterwards `edited` holds the old
    // values, to compare with below.
    std::ranges::swap_ranges(tree_.TreeNodes, edited.TreeNodes);
    // The values swapped in were linked within the other tree, so they are linked anew before any
    // listener hears of them.
    tree_.LinkNodes();
    for (std::size_t i = 0; i < tree_.TreeNodes.size(); ++i) {
        const TreeNodeInfo &node = tree_.TreeNodes[i], &before = edited.TreeNodes[i];
        node.NotifyPropertyChanged();
        if (node.Position != before.Position) node.NotifyPositionChanged();
        if (!std::ranges::equal(node.NodeConnections, before.NodeConnections, IsSameConnection))
            node.NotifyConnectionsChanged();
    }
}
