#include "engine/text/text_block.h"

#include <bit>
#include <limits>
#include <unordered_map>

#include <glm/common.hpp>

#include "engine/render/draw_list.h"
#include "engine/text/glyph_cache.h"

namespace {

constexpr Color kOutlineColor{0x15 / 255.0f, 0x0f / 255.0f, 0x2b / 255.0f};
constexpr float kOutlineDrop = 0.035f;  // ems; the light comes from above

// Glyphs come in two grades, plain and for magnified text, so that a tween of the scale rasterises nothing new.
constexpr float kMagnifiedFrom = 1.2f;
constexpr float kMagnifiedDetail = 2;

float DetailFor(const Affine& toWorld) {
    return LengthSquared(toWorld.yAxis) > kMagnifiedFrom * kMagnifiedFrom ? kMagnifiedDetail : 1;
}

bool IsUnscaledAndUpright(const Affine& toWorld) {
    return DistanceSquared(toWorld.yAxis, {0, 1}) < 1e-8f;
}

// Accents, tails and outlines reach beyond the lines.
Rect InkBounds(const TextLayout& layout) {
    return {layout.bounds.min - layout.size, layout.bounds.max + layout.size};
}

Rect Placed(const Rect& ems, Vec2 pen, float size) {
    return {pen + ems.min * size, pen + ems.max * size};
}

// Shaping is the dearest step, and the texts that come and go, such as the numbers that float up from hits, were mostly
// shown a moment before. A text with sprites is not kept: they belong to the data that is loaded.
class ShapedTexts {
public:
    const ShapedText& Find(const std::string& markup, Font font, float size) {
        Key key{markup, font, std::bit_cast<std::uint32_t>(size)};
        if (const auto known = texts_.find(key); known != texts_.end()) return known->second;
        ShapedText shaped(markup, font, size);
        if (std::ranges::any_of(shaped.characters, [](const RichCharacter& c) { return bool(c.sprite); })) {
            uncached_ = std::move(shaped);
            return uncached_;
        }
        if (texts_.size() >= kMostTexts) texts_.clear();
        return texts_.emplace(std::move(key), std::move(shaped)).first->second;
    }

private:
    static constexpr std::size_t kMostTexts = 512;

    struct Key {
        std::string markup;
        Font font;
        std::uint32_t size;  // the bits, so that no two sizes are taken for one

        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string>{}(key.markup) ^
                   (std::size_t{key.size} << 8 | static_cast<std::size_t>(key.font));
        }
    };

    std::unordered_map<Key, ShapedText, Hash> texts_;
    ShapedText uncached_;
};

}  // namespace

void TextBlock::Set(const std::string& markup, const TextStyle& style, const Rect& rect) {
    if (markup != markup_) {
        markup_ = markup;
        ForgetShape();
    }
    SetLook(style, rect);
}

void TextBlock::SetLook(const TextStyle& style, const Rect& rect) {
    if (!(style == style_)) {
        style_ = style;
        ForgetShape();
    }
    if (rect.min == rect_.min && rect.max == rect_.max) return;
    rect_ = rect;
    ForgetLayout();
}

void TextBlock::ForgetShape() {
    shaped_.reset();
    measured_.reset();
    ForgetLayout();
}

void TextBlock::ForgetLayout() {
    layout_.reset();
    target_.reset();
}

const ShapedText& TextBlock::Shaped() {
    if (shaped_) return *shaped_;
    static ShapedTexts known;
    shaped_.emplace(known.Find(markup_, style_.font, style_.size));
    if (style_.numberColor) ColorNumbers(shaped_->characters, *style_.numberColor);
    return *shaped_;
}

Vec2 TextBlock::Measure(float width) {
    if (!measured_ || measured_->width != width) measured_ = Measured{width, MeasureText(Shaped(), style_, width)};
    return measured_->size;
}

const TextLayout& TextBlock::Layout() {
    if (!layout_) layout_.emplace(Shaped(), style_, rect_);
    return *layout_;
}

void TextBlock::Draw(DrawList& list, Affine toWorld, const Paint& paint) {
    if (toWorld.IsCollapsed() || !list.IsVisible(toWorld.Bounds(InkBounds(Layout())))) return;
    const Target target{list.GetAtlas().Generation(), list.PixelsPerUnit() * DetailFor(toWorld), paint.hasOutline};
    if (target != target_) MakeQuads(target, list.GetAtlas());
    // The baselines are whole pixels from the origin, so this puts them all between two rows.
    if (IsUnscaledAndUpright(toWorld)) toWorld.origin.y = list.SnapToPixel(toWorld.origin).y;

    // Most texts lie well inside the view, and then none of their glyphs need be asked where it lies.
    const bool isWithin = list.HoldsWhole(toWorld.Bounds(quadBounds_));
    DrawOutlines(list, toWorld, paint, isWithin);
    if (!sprites_.empty()) DrawSprites(list, toWorld, paint);
    DrawFills(list, toWorld, paint, isWithin);
}

void TextBlock::MakeQuads(const Target& target, Atlas& atlas) {
    target_ = target;
    outlines_.Clear();
    fills_.Clear();
    for (const ShapedText::Glyph& glyph : shaped_->glyphs) {
        if (target.hasOutline) AddQuad(glyph, true, atlas);
        AddQuad(glyph, false, atlas);
    }
    quadBounds_ = {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Quads* quads : {&outlines_, &fills_}) {
        for (const auto& [region, rect] : quads->placed)
            quadBounds_ = {glm::min(quadBounds_.min, rect.min), glm::max(quadBounds_.max, rect.max)};
    }
    const std::vector<RichCharacter>& characters = shaped_->characters;
    isOfOneLook_ = std::ranges::all_of(shaped_->glyphs, [&](const ShapedText::Glyph& glyph) {
        const RichCharacter &character = characters[glyph.character], &first = characters[shaped_->glyphs[0].character];
        return character.color == first.color && character.alpha == first.alpha;
    });
    sprites_.clear();
    for (int i = 0; i < shaped_->Count(); ++i) {
        if (shaped_->characters[i].sprite) sprites_.push_back(i);
    }
}

void TextBlock::AddQuad(const ShapedText::Glyph& glyph, bool isOutline, Atlas& atlas) {
    const RichCharacter& character = shaped_->characters[glyph.character];
    const float size = layout_->size * character.scale;
    const float density = target_->pixelsPerUnit;
    const GlyphImage image =
        FindGlyphImage({glyph.face, glyph.id, GlyphPixelSize(size * density), character.isBold, isOutline}, atlas);
    if (!image.region) return;

    Vec2 pen = layout_->pens[glyph.character] + glyph.offset * layout_->size;
    pen.y = std::round(pen.y * density) / density - (isOutline ? kOutlineDrop * size : 0);
    Quads& quads = isOutline ? outlines_ : fills_;
    quads.placed.push_back({image.region, Placed(image.bounds, pen, size)});
    quads.characters.push_back(glyph.character);
}

void TextBlock::DrawOutlines(DrawList& list, const Affine& toWorld, const Paint& paint, bool isWithin) const {
    DrawQuads(list, outlines_, toWorld, paint, isWithin, [&](int character) {
        // The outline fades faster than the fill, through which it would show.
        const float alpha = ColorOf(character, paint).a;
        return kOutlineColor.WithAlpha(alpha * alpha);
    });
}

void TextBlock::DrawFills(DrawList& list, const Affine& toWorld, const Paint& paint, bool isWithin) const {
    DrawQuads(list, fills_, toWorld, paint, isWithin, [&](int character) { return ColorOf(character, paint); });
}

// A glyph that would be drawn without a trace is left out. Most texts, the floating numbers among them, are of one
// look, and then their colour is worked out once rather than for every glyph; the rest are drawn in runs of one
// colour.
template <class ColorOfCharacter>
void TextBlock::DrawQuads(DrawList& list, const Quads& quads, const Affine& toWorld, const Paint& paint, bool isWithin,
                          ColorOfCharacter colorOf) const {
    const std::vector<int>& characters = quads.characters;
    if (characters.empty()) return;
    const std::size_t shown = paint.visibleCharacters >= shaped_->Count()
                                  ? characters.size()
                                  : std::ranges::lower_bound(characters, paint.visibleCharacters) - characters.begin();
    const auto add = [&](std::size_t first, std::size_t end, Pixel tint) {
        if (first == end || tint == Pixel{}) return;
        const std::span<const DrawList::RegionInRect> run(quads.placed.data() + first, end - first);
        if (isWithin) return list.AddQuadsWithin(run, toWorld, tint);
        for (const auto& [region, rect] : run) list.AddQuad(region, toWorld, rect, tint);
    };
    if (isOfOneLook_) return add(0, shown, list.Tint(colorOf(characters.front())));

    RepeatedTint tintOf(list);
    std::size_t first = 0;
    Pixel tint{};
    for (std::size_t i = 0; i < shown; ++i) {
        const Pixel next = tintOf(colorOf(characters[i]));
        if (i > first && next != tint) {
            add(first, i, tint);
            first = i;
        }
        tint = next;
    }
    add(first, shown, tint);
}

void TextBlock::DrawSprites(DrawList& list, const Affine& toWorld, const Paint& paint) const {
    for (const int i : sprites_) {
        if (i >= paint.visibleCharacters) break;
        const Rect rect = Placed(InlineSpriteRect(shaped_->characters[i]), layout_->pens[i], layout_->size);
        list.AddSpriteInRect(shaped_->characters[i].sprite, toWorld, rect, kWhite.WithAlpha(ColorOf(i, paint).a));
    }
}

Color TextBlock::ColorOf(int character, const Paint& paint) const {
    const RichCharacter& tags = shaped_->characters[character];
    const Color color = tags.color.value_or(paint.color.WithAlpha(1));
    return color.WithAlpha(color.a * tags.alpha * paint.color.a);
}
