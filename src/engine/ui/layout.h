#pragma once

#include <optional>

#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

class Label;

NAMED_ENUM(LayoutAxis, Vertical, Horizontal);

// Keeps sizes and places right by itself, at the end of every frame. It only touches what is out of place.
class Layout : public Component {
public:
    // For code that needs the outcome before the frame ends.
    void Refresh();

    void LateUpdate() override { Refresh(); }

protected:
    virtual void Arrange() = 0;
};

// Puts the active children in rows of equal cells, from the top left.
class GridLayout : public Layout {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Vec2 padding{0, 0};
    int columns = 0;          // 0 for as many as fit
    float alignment = 0.5f;   // of the columns in the width: 0 left, 1 right
    bool fitContent = false;  // the own height follows the rows

    void Fields(auto& field) {
        field("cellSize", cellSize);
        field("spacing", spacing);
        field("padding", padding);
        field("columns", columns);
        field("alignment", alignment);
        field("fitContent", fitContent);
    }

private:
    void Arrange() override;
};

// Lines the active children up, downwards or to the right. They keep their sizes and their places across the line.
class ListLayout : public Layout {
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    float spacing = 0;
    float padding = 0;         // at both ends
    float alignment = 0;       // of the line in the spare room: 0 at the start, 0.5 centred, 1 at the end
    bool fitContent = false;   // the own length follows the children
    bool stretchLast = false;  // the last child takes the spare room

    void Fields(auto& field) {
        field("axis", axis);
        field("spacing", spacing);
        field("padding", padding);
        field("alignment", alignment);
        field("fitContent", fitContent);
        field("stretchLast", stretchLast);
    }

private:
    void Arrange() override;
    float ContentLength() const;
    void StretchLastChild();
};

// Makes its object as tall, or as wide, as the text of a label.
class LabelFitter : public Layout {
public:
    Handle<Label> label;  // the object's own unless given
    LayoutAxis axis = LayoutAxis::Vertical;
    float padding = 0;  // at both ends
    // When given, the object only ever grows, up to this length: around a running count it would tremble.
    std::optional<float> growsTo;

    void Fields(auto& field) {
        field("label", label);
        field("axis", axis);
        field("padding", padding);
        field("growsTo", growsTo);
    }

    void Awake() override;

private:
    void Arrange() override;
};
