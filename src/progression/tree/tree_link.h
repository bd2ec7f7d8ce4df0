#pragma once

#include "engine/scene/component.h"

// A link of the tree: its two nodes and how far it bows. Inside a canvas the UILineRenderer on its object draws it,
// elsewhere a LineRenderer.
class TreeLink : public Component {
public:
    void SetupLink(Object* fromNode, Object* toNode, float curveAmount);
    void CreateLinkVisuals();

    Object* FromNode() const { return fromNode_; }
    Object* ToNode() const { return toNode_; }
    float CurveAmount() const { return curveAmount_; }

private:
    void CreateLineRenderer();

    Handle<Object> fromNode_;
    Handle<Object> toNode_;
    float curveAmount_ = 0;
};
