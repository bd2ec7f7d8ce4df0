/*
 * Turns markup into characters with their advances, line breaks and glyphs. Neighbours that share
 * a typeface are shaped together as one run, while sprites and control characters end a run and
 * get no glyphs. Advances start with the width of the sprites, and shaping adds the width of the
 * glyphs on top.
 */
#include "engine/text/shaped_text.h"

#include <string>

#include "engine/text/fonts.h"
#include "engine/text/typeface.h"
#include "engine/text/utf8.h"

namespace {

constexpr float kSpriteHeight = 1.2f;
constexpr float kGapAfterSprite = 0.16f;
constexpr float kNarrowestSpace = 0.25f;  // the outlines of two words would close a narrower one
constexpr char32_t kIdeographicSpace = 0x3000;
constexpr std::u32string_view kClosingMarks = U".,:;!?)。、，：；！？）";

// Not every typeface has every kind of space.
char32_t ShownAs(char32_t code) {
    return IsWhiteSpace(code) && code != kIdeographicSpace ? ' ' : code;
}

// Null for what is not set in type.
Typeface* TypefaceOf(const RichCharacter& character, Font font) {
    const bool isControl = character.code < ' ' && character.code != '\t';
    return character.sprite || isControl ? nullptr : &Fonts::For(font, ShownAs(character.code));
}

// Takes the characters from first up to, but not including, end. One character may have several
// glyphs: each starts at the advance gathered so far, which is already scaled, so only the glyph's
// own offset is multiplied.
void AddRun(ShapedText& text, Typeface& face, std::u32string_view codes, int first, int end) {
    for (const Typeface::Glyph& glyph : face.Shape(codes, first, end - first)) {
        const RichCharacter& character = text.characters[glyph.character];
        float& advance = text.advances[glyph.character];
        const Vec2 offset = Vec2{advance, 0} + glyph.offset * character.scale;
        const bool isSpace = IsWhiteSpace(character.code);
        if (!isSpace) text.glyphs.push_back({&face, glyph.id, glyph.character, offset});
        // A bold space of 0.2 at scale 2 is widened to 0.25, and advances by (0.25 + 0.03) * 2 =
        // 0.56.
        const float width = isSpace ? std::max(glyph.advance, kNarrowestSpace) : glyph.advance;
        advance += (width + (character.isBold ? kBoldWeight : 0)) * character.scale;
    }
}

void AddGlyphs(ShapedText& text, std::u32string_view codes, Font font) {
    Typeface* runFace = nullptr;
    int runStart = 0;
    // Goes one step past the last character, where the null face closes the final run.
    for (int i = 0; i <= text.Count(); ++i) {
        Typeface* face = i < text.Count() ? TypefaceOf(text.characters[i], font) : nullptr;
        if (face == runFace) continue;
        if (runFace) AddRun(text, *runFace, codes, runStart, i);
        runFace = face;
        runStart = i;
    }
}

// The gap that keeps a number off an icon would read as a blank before a full stop, and widen a blank after it.
float SpriteAdvance(const RichCharacter& character, char32_t next) {
    if (!character.sprite) return 0;
    const bool isClosed = kClosingMarks.find(next) != kClosingMarks.npos || IsWhiteSpace(next);
    // A square sprite at scale 1 advances by 1.2 before a comma and by 1.36 before a digit.
    return InlineSpriteRect(character).max.x + (isClosed ? 0 : kGapAfterSprite * character.scale);
}

}  // namespace

ShapedText::ShapedText(std::string_view markup, Font font, float labelSize)
    : characters(ParseRichText(markup, labelSize)), advances(characters.size()) {
    std::u32string codes(characters.size(), 0);
    std::ranges::transform(characters, codes.begin(), &RichCharacter::code);
    // Must see the codes as written: once ShownAs has made the blanks alike, a line feed or a
    // no-break space could no longer be told from a plain space.
    breaks = FindLineBreaks(codes);

    // Has to come before AddGlyphs, which adds to these values; all but sprites start at 0.
    for (std::size_t i = 0; i < characters.size(); ++i)
        advances[i] = SpriteAdvance(characters[i], i + 1 < codes.size() ? codes[i + 1] : 0);
    std::ranges::transform(codes, codes.begin(), ShownAs);
    glyphs.reserve(characters.size());
    AddGlyphs(*this, codes, font);
}

Rect InlineSpriteRect(const RichCharacter& character) {
    const Vec2 size = character.sprite.Size() * (kSpriteHeight / character.sprite.Size().y);
    const Vec2 min{0, kLineMiddle - size.y / 2};
    return {min * character.scale, (min + size) * character.scale};
}
