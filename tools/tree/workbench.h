#pragma once

#include <string>

#include "engine/scene/scene.h"

class TreeAuthoring;
class TreeCreator;

// The tree's view on its own, with every node shown, and no game or player around it.
class Workbench {
public:
    // Loads the definitions of the data folder and builds the tree. Throws one line that names the cause.
    Workbench();

    TreeAuthoring& Authoring() const { return *authoring_; }
    // Lets this much time pass, and carries out a synchronisation that is due.
    void Tick(float seconds);

    // How many nodes and links there are, and the room that they take.
    std::string Summary() const;
    // The whole tree as a PNG, each node with its name.
    void Draw(const std::string& file);

private:
    void WriteNames(Object& parent) const;

    Scene scene_;
    Object* sheet_;
    TreeCreator* view_;
    TreeAuthoring* authoring_;
};
