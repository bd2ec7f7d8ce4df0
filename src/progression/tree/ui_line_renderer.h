#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Canvas;
class Image;

// A curved line between two objects of a canvas, made of one stretched image a segment. A hidden line gives up its
// segments, and draws itself anew when it is shown again.
class UILineRenderer : public Component {
public:
    float lineWidth = 2;
    int segmentCount = 10;

    void Fields(auto& field) {
        field("lineWidth", lineWidth);
        field("segmentCount", segmentCount);
        field("linkSprite", linkSprite_);
        field("unlockedLinkColor", unlockedLinkColor_);
        field("lockedLinkColor", lockedLinkColor_);
        field("isLocked", isLocked_);
    }

    // A positive amount bulges to the right of the way.
    void SetupLine(Object* fromNode, Object* toNode, float curveAmount);
    void CreateLine();
    // Redraws the line after its ends have moved.
    void ForceSync();

    float LineWidth() const { return lineWidth; }
    float CurveAmount() const { return ends_.curveAmount; }  // the negation of the amount that was given
    Color CurrentLinkColor() const { return isLocked_ ? lockedLinkColor_ : unlockedLinkColor_; }
    Color LineColor() const { return CurrentLinkColor(); }
    SpriteRef LinkSprite() const { return linkSprite_; }
    Color UnlockedLinkColor() const { return unlockedLinkColor_; }
    Color LockedLinkColor() const { return lockedLinkColor_; }
    bool IsLocked() const { return isLocked_; }

    // These show at once.
    void SetLinkSprite(SpriteRef sprite);
    void SetUnlockedLinkColor(Color color);
    void SetLockedLinkColor(Color color);
    void SetIsLocked(bool isLocked);
    void ConfigureLinkVisuals(SpriteRef sprite, Color unlockedColor, Color lockedColor, bool locked);
    void UpdateLineVisuals();

    void ClearLineSegments();
    // The same, and a sweep of the scene.
    void CleanupLineSegments();
    // Sweeps of the whole scene: for segments that have lost their line, and for left-over patterns of segments.
    static void CleanupAllOrphanedSegments();
    static void CleanupAllTemplateCopies();
    // Every object of the scene that is named like a segment.
    static std::vector<Handle<Object>> FindSegmentsInScene();
    static bool IsOrphaned(const Object& segment);

    static void DebugLogError(std::string_view message);

    void OnEnable() override { RestoreLineSegmentsFromSerialization(); }
    void OnDisable() override { ClearLineSegments(); }

private:
    struct Ends {
        Handle<Object> fromNode;
        Handle<Object> toNode;
        float curveAmount = 0;

        bool ArePresent() const { return fromNode && toNode; }
    };

    bool IsDestroyed() const;
    Canvas* EnsureParentCanvas() const;
    Vec2 GetCanvasPosition(const Object& node) const;

    void CreateLineSegments(std::span<const Vec2> points);
    void UpdateExistingSegments(std::span<const Vec2> points);
    void EnclosePoints(std::span<const Vec2> points) const;
    Image& CreateSegmentGO();
    bool ValidateSegments() const;

    // What a line keeps while it has no segments: the ends that it was last drawn between.
    void SaveLineSegmentsToSerialization() { serializedEnds_ = ends_; }
    void RestoreLineSegmentsFromSerialization();

    SpriteRef linkSprite_;
    Color unlockedLinkColor_{1, 1, 1, 1};
    Color lockedLinkColor_{0.5f, 0.5f, 0.5f, 1};
    bool isLocked_ = false;
    Ends ends_;
    Ends serializedEnds_;
    bool isSetUp_ = false;
    std::vector<Handle<Image>> lineSegments_;
};
