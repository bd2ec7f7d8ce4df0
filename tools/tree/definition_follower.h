#pragma once

#include <string>
#include <vector>

#include "rules/definitions/tree_info.h"

// Keeps a loaded tree equal to its file, and raises the tree's authoring events for whatever has been edited.
class DefinitionFollower {
public:
    DefinitionFollower(TreeInfo& tree, std::string file);

    // Whether the file has changed since the last call. Throws for an edit that the game could not run on, which
    // leaves the tree as it was.
    bool FollowEdits();

private:
    void ReplaceTree(TreeInfo edited);
    void EditNodes(TreeInfo edited);

    TreeInfo& tree_;
    std::string file_;
    std::string text_;
    // A view points at the former nodes until it has synchronised.
    std::vector<std::vector<TreeNodeInfo>> formerNodes_;
};
