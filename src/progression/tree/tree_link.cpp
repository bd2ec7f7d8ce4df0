/*
 * Stores the two ends and the bow of a link, then hands them to a line renderer on its own object.
 */
#include "progression/tree/tree_link.h"

#include "engine/render/canvas.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/registry.h"
#include "progression/tree/link_curve.h"
#include "progression/tree/ui_line_renderer.h"

REGISTER_COMPONENT(TreeLink);

namespace {

constexpr int kWorldLineSegments = 20;

}  // namespace

void TreeLink::SetupLink(Object* fromNode, Object* toNode, float curveAmount) {
    fromNode_ = fromNode;
    toNode_ = toNode;
    curveAmount_ = curveAmount;
    CreateLinkVisuals();
}

void TreeLink::CreateLinkVisuals() {
    if (!fromNode_ || !toNode_) return;
    auto* uiLineRenderer = Owner().Get<UILineRenderer>();
    // Both ends must lie under a canvas; otherwise the LineRenderer is used even where a
    // UILineRenderer is present.
    if (uiLineRenderer && fromNode_->GetInParents<Canvas>() && toNode_->GetInParents<Canvas>()) {
        uiLineRenderer->SetupLine(fromNode_, toNode_, curveAmount_);
    } else {
        CreateLineRenderer();
    }
}

void TreeLink::CreateLineRenderer() {
    auto* lineRenderer = Owner().Get<LineRenderer>();
    if (!lineRenderer) return;
    const int segments = LinkCurve::IsStraight(curveAmount_) ? 1 : kWorldLineSegments;
    // The points are world positions taken now, so a node that moves later needs CreateLinkVisuals
    // again.
    lineRenderer->isLocal = false;
    lineRenderer->points =
        LinkCurve::GenerateLinePoints(fromNode_->Position(), toNode_->Position(), curveAmount_, segments);
}
