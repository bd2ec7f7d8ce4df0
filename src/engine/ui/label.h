#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/drawable.h"
#include "engine/text/text_block.h"
#include "engine/text/text_style.h"

// Rich text (see engine/text/rich_text.h) in its object's rectangle. Along a side of length 0 the text is unbounded and
// aligned on the object's position. Nothing is laid out until the label is drawn or measured.
class Label : public Drawable {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    static constexpr int kAllCharacters = std::numeric_limits<int>::max();

    Label();
    ~Label() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);

    // The room that the text takes at full size when it wraps at this width.
    Vec2 PreferredSize(float width = kUnbounded) const;
    // The same at the rectangle's own width.
    float PreferredHeight() const;

    // Characters are what is left without the markup; an inline sprite is one.
    int CharacterCount() const;
    char32_t CharacterAt(int index) const;
    std::string PlainText() const;

    // Whether the text lies inside the rectangle, with no word broken in the middle.
    bool Fits() const;
    // The room that the text takes as it is drawn.
    Rect WorldTextRect() const;
    // The em of its smallest letters as laid out, after shrinking to fit and size tags, in its own units.
    float LaidOutSize() const;
    int MissingGlyphs() const;

    void Draw(DrawList& list) override;

    TextStyle style;
    bool outline = true;
    int maxVisibleCharacters = kAllCharacters;  // the rest keep their room but are not drawn

    void Fields(auto& field) {
        Drawable::Fields(field);
        isTextNew_ = true;  // the fields may be read into it
        field("text", text_);
        field("font", style.font);
        field("size", style.size);
        field("minSize", style.minSize);
        field("wrap", style.wrap);
        field("align", style.align);
        field("verticalAlign", style.verticalAlign);
        field("lineSpacing", style.lineSpacing);
        field("numberColor", style.numberColor);
        field("outline", outline);
    }

private:
    TextBlock& Block() const;

    std::string text_;
    mutable bool isTextNew_ = true;  // set since the block last took it, or read with the fields
    // In the label itself, which the painter reads anyway, rather than elsewhere on the heap.
    mutable TextBlock block_;
};
