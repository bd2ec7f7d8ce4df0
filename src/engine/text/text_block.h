#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/text/shaped_text.h"
#include "engine/text/text_layout.h"

// A text on its way to the screen: shaped, laid out, then turned into quads. Each stage is made when it is first asked
// for and kept until something that it depends on changes.
class TextBlock {
public:
    struct Paint {
        Color color;
        bool hasOutline;
        int visibleCharacters;
    };

    void Set(const std::string& markup, const TextStyle& style, const Rect& rect);
    // The same for a text that is known to be the one it holds, which is then not compared.
    void SetLook(const TextStyle& style, const Rect& rect);

    const ShapedText& Shaped();
    // MeasureText of the shaped text. Layouts ask it every frame, mostly at one width, so the last answer is kept.
    Vec2 Measure(float width);
    const TextLayout& Layout();
    void Draw(DrawList& list, Affine toWorld, const Paint& paint);

private:
    // Those of the outlines or of the fills, in the order of their characters.
    struct Quads {
        std::vector<DrawList::RegionInRect> placed;
        std::vector<int> characters;  // of each

        void Clear() {
            placed.clear();
            characters.clear();
        }
    };

    // What the quads were made for.
    struct Target {
        int atlasGeneration;
        float pixelsPerUnit;
        bool hasOutline;

        bool operator==(const Target&) const = default;
    };

    // What depends on the text and style, and what depends on the rectangle as well.
    void ForgetShape();
    void ForgetLayout();
    void MakeQuads(const Target& target, Atlas& atlas);
    void AddQuad(const ShapedText::Glyph& glyph, bool isOutline, Atlas& atlas);
    // `isWithin` when the list has said that all of the quads are added whole.
    void DrawOutlines(DrawList& list, const Affine& toWorld, const Paint& paint, bool isWithin) const;
    void DrawFills(DrawList& list, const Affine& toWorld, const Paint& paint, bool isWithin) const;
    // Those of the visible characters, each in the colour that `colorOf` gives its character.
    template <class ColorOfCharacter>
    void DrawQuads(DrawList& list, const Quads& quads, const Affine& toWorld, const Paint& paint, bool isWithin,
                   ColorOfCharacter colorOf) const;
    void DrawSprites(DrawList& list, const Affine& toWorld, const Paint& paint) const;
    Color ColorOf(int character, const Paint& paint) const;

    std::string markup_;
    TextStyle style_;
    Rect rect_;

    std::optional<ShapedText> shaped_;
    struct Measured {
        float width;
        Vec2 size;
    };
    std::optional<Measured> measured_;  // of shaped_ and style_, so it goes with them
    std::optional<TextLayout> layout_;
    std::optional<Target> target_;
    Quads outlines_;
    Quads fills_;
    Rect quadBounds_;           // of all the outlines and fills
    bool isOfOneLook_ = false;  // every glyph's character has the same colour and alpha tags
    std::vector<int> sprites_;  // the characters that are sprites
};
