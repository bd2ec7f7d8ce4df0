/*
 * Queries and drawing all reach the text through `Block`, which first brings the text block up to
 * date with the text, style and rectangle. Setting a text only stores it and raises a flag, so
 * several changes in a row cost no layout until something asks.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <utility>

#include "engine/scene/registry.h"
#include "engine/text/text_block.h"
#include "engine/text/utf8.h"

REGISTER_COMPONENT(Label);

Label::Label() {
    color = kTextColor;
}

Label::~Label() = default;

void Label::SetText(std::string_view text) {
    text_ = text;
    isTextNew_ = true;
}

Vec2 Label::PreferredSize(float width) const {
    return Block().Measure(width);
}

float Label::PreferredHeight() const {
    return PreferredSize(Owner().Size().x).y;
}

int Label::CharacterCount() const {
    return Block().Shaped().Count();
}

char32_t Label::CharacterAt(int index) const {
    return Block().Shaped().characters.at(index).code;
}

std::string Label::PlainText() const {
    std::string plain;
    for (const RichCharacter& character : Block().Shaped().characters) {
        // Inline sprites have no text, so the result can hold fewer characters than
        // `CharacterCount` reports.
        if (!character.sprite) AppendUtf8(plain, character.code);
    }
    return plain;
}

bool Label::Fits() const {
    return Block().Layout().fits;
}

Rect Label::WorldTextRect() const {
    return Owner().ToWorld().Bounds(Block().Layout().bounds);
}

float Label::LaidOutSize() const {
    TextBlock& block = Block();
    float smallest = kUnbounded;
    for (const RichCharacter& character : block.Shaped().characters) {
        if (!character.sprite) smallest = std::min(smallest, character.scale);
    }
    // A text without letters leaves the infinite start value, which must not scale the size. With
    // a laid-out size of 30 and a smallest scale of 0.5 the result is 15.
    return block.Layout().size * (smallest == kUnbounded ? 1 : smallest);
}

int Label::MissingGlyphs() const {
    // Glyph 0 is what a font shows for a character that it lacks.
    return static_cast<int>(std::ranges::count(Block().Shaped().glyphs, 0u, &ShapedText::Glyph::id));
}

void Label::Draw(DrawList& list) {
    if (text_.empty() || color.a <= 0) return;
    Block().Draw(list, Owner().DrawTransform(), {color, outline, maxVisibleCharacters});
}

// Reading the flag also clears it, so a new text is handed over once. Style and rectangle go along
// every time, since they can change without the label being told.
TextBlock& Label::Block() const {
    // The block is asked many times in a frame, and a text not set since it was last given needs no comparing.
    if (std::exchange(isTextNew_, false))
        block_.Set(text_, style, Owner().LocalRect());
    else
        block_.SetLook(style, Owner().LocalRect());
    return block_;
}
