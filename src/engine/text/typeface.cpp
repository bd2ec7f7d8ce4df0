/*
 * Turns characters into placed glyphs with HarfBuzz and glyphs into pictures with FreeType, each
 * library opening the same font file for itself. The glyph ids that Shape returns are what
 * Rasterise takes. Both libraries work at one scale, so positions and outlines convert to ems by
 * the same factor. A picture passes through loading, thickening, optional growing, scaling and
 * rendering, in that order. The shaping buffer, the result vector and the face's glyph slot are
 * reused from call to call.
 */
#include "engine/text/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <hb.h>

#include <stdexcept>

namespace {

// Outlines are thickened and stroked at this size, where rounding does no harm, and only then scaled.
constexpr int kWorkingPixels = 256;
// FreeType counts outlines in 64ths of a pixel, so an em is 16384 units; the HarfBuzz font is set
// to the same scale.
constexpr float kUnitsPerEm = kWorkingPixels * 64;

// Letters stay apart, so that each can be coloured and revealed alone.
constexpr hb_feature_t kFeatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

// The release function is part of the type, so the pointer carries no deleter of its own, and null
// is never released.
template <class Pointer, auto kRelease>
using Owned = std::unique_ptr<std::remove_pointer_t<Pointer>, std::integral_constant<decltype(kRelease), kRelease>>;
using OwnedGlyph = Owned<FT_Glyph, FT_Done_Glyph>;

FT_Pos ToUnits(float ems) {
    return std::lround(ems * kUnitsPerEm);
}

float ToEms(hb_position_t units) {
    return static_cast<float>(units) / kUnitsPerEm;
}

// Emboldening also shifts the outline right and up by half the added thickness; moving it back
// keeps the glyph centred on its old place. Advances are not touched.
void Thicken(FT_Outline& outline, float ems) {
    FT_Outline_Embolden(&outline, ToUnits(ems));
    FT_Outline_Translate(&outline, -ToUnits(ems / 2), -ToUnits(ems / 2));
}

// With a clear pixel all round.
Bitmap ToBitmap(const FT_Bitmap& coverage) {
    const int width = static_cast<int>(coverage.width);
    const int height = static_cast<int>(coverage.rows);
    Bitmap bitmap{width + 2, height + 2, std::vector<Pixel>((width + 2) * (height + 2))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are `pitch` bytes apart, which may be more than the width.
            const std::uint8_t level = coverage.buffer[y * coverage.pitch + x];
            bitmap.At(x + 1, y + 1) = {level, level, level, level};
        }
    }
    return bitmap;
}

Typeface::Picture Render(FT_Glyph shape, Vec2 pixelsPerEm) {
    // The matrix is in 16.16 fixed point: 32 pixels per em gives 8192, an eighth of the working
    // size.
    const Vec2 scale = pixelsPerEm * (65536.0f / kWorkingPixels);
    FT_Matrix toPixels{std::lround(scale.x), 0, 0, std::lround(scale.y)};
    // This changes the caller's glyph itself, which is why Rasterise loads a new one each time.
    FT_Glyph_Transform(shape, &toPixels, nullptr);
    // On success `shape` points to a new bitmap glyph and the caller's glyph stays with its owner;
    // on failure there is nothing new to release.
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, false) != 0) return {};

    const OwnedGlyph owned(shape);
    const auto& rendered = *reinterpret_cast<FT_BitmapGlyph>(shape);
    Bitmap bitmap = ToBitmap(rendered.bitmap);
    // `top` is the height of the upper edge above the baseline. With 10 rows and a top of 8, the
    // bitmap is 12 high and reaches from -3 to 9, margin included.
    const Vec2 min(rendered.left - 1, rendered.top + 1 - bitmap.height);
    const Vec2 max = min + Vec2(bitmap.width, bitmap.height);
    return {std::move(bitmap), {min / pixelsPerEm, max / pixelsPerEm}};
}

}  // namespace

struct Typeface::Shaper {
    Shaper(const std::string& path, int indexInFile) {
        const Owned<hb_blob_t*, hb_blob_destroy> file(hb_blob_create_from_file(path.c_str()));
        const Owned<hb_face_t*, hb_face_destroy> face(hb_face_create(file.get(), indexInFile));
        // HarfBuzz counts references: the font keeps the face and the face keeps the file, so both
        // locals may let go here.
        font.reset(hb_font_create(face.get()));
        hb_font_set_scale(font.get(), static_cast<int>(kUnitsPerEm), static_cast<int>(kUnitsPerEm));
    }

    void Shape(std::u32string_view text, int first, int count) {
        static const hb_language_t language = hb_language_from_string("en", -1);
        hb_buffer_clear_contents(buffer.get());
        // The whole text is handed over with the range to shape, so neighbours serve as context
        // and clusters count from the start of the text, not from `first`.
        hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()),
                            static_cast<int>(text.size()), first, count);
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer.get(), language);
        // Fills in only what is still unset, here the script, so it has to follow the two calls
        // above.
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(font.get(), buffer.get(), kFeatures, std::size(kFeatures));
    }

    Owned<hb_font_t*, hb_font_destroy> font;
    Owned<hb_buffer_t*, hb_buffer_destroy> buffer{hb_buffer_create()};
};

struct Typeface::Rasteriser {
    Rasteriser(const std::string& path, int indexInFile) {
        FT_Library newLibrary = nullptr;
        FT_Init_FreeType(&newLibrary);
        library.reset(newLibrary);
        FT_Stroker newStroker = nullptr;
        // Each call needs the one before it, and the first failure skips the rest. The library is
        // already owned by then, so throwing releases it along with its face.
        if (FT_New_Face(newLibrary, path.c_str(), indexInFile, &face) != 0 ||
            FT_Set_Pixel_Sizes(face, 0, kWorkingPixels) != 0 || FT_Stroker_New(newLibrary, &newStroker) != 0) {
            throw std::runtime_error("the font file " + path + " cannot be read");
        }
        stroker.reset(newStroker);
    }

    // Null for a glyph without ink.
    OwnedGlyph Load(std::uint32_t glyph, float weight) {
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return nullptr;
        if (face->glyph->outline.n_points == 0) return nullptr;
        // Thickens the outline in the face's slot, which the next load overwrites; the copy taken
        // afterwards is independent of it.
        Thicken(face->glyph->outline, weight);
        FT_Glyph shape = nullptr;
        FT_Get_Glyph(face->glyph, &shape);
        return OwnedGlyph(shape);
    }

    OwnedGlyph Grow(FT_Glyph shape, float ems) {
        FT_Stroker_Set(stroker.get(), ToUnits(ems), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border alone, so the result is a filled silhouette and no ring. The
        // input glyph is left to its owner.
        return OwnedGlyph(FT_Glyph_StrokeBorder(&shape, stroker.get(), false, false) == 0 ? shape : nullptr);
    }

    // Declared before the stroker so that it is destroyed after it; releasing the library also
    // releases the face.
    Owned<FT_Library, FT_Done_FreeType> library;
    FT_Face face = nullptr;  // the library's
    Owned<FT_Stroker, FT_Stroker_Done> stroker;
};

Typeface::Typeface(const std::string& path, int indexInFile, float weight)
    : shaper_(std::make_unique<Shaper>(path, indexInFile)),
      rasteriser_(std::make_unique<Rasteriser>(path, indexInFile)),
      weight_(weight) {}

// Defined here because the two owned types are complete only in this file.
Typeface::~Typeface() = default;

bool Typeface::Has(char32_t code) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(shaper_->font.get(), code, &glyph);
}

const std::vector<Typeface::Glyph>& Typeface::Shape(std::u32string_view text, int first, int count) {
    shaper_->Shape(text, first, count);
    unsigned length = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(shaper_->buffer.get(), &length);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(shaper_->buffer.get(), nullptr);
    shaped_.clear();
    for (unsigned i = 0; i < length; ++i) {
        const Vec2 offset{ToEms(places[i].x_offset), ToEms(places[i].y_offset)};
        // After shaping, `codepoint` holds a glyph id and no longer a character. Several glyphs
        // may name the same character.
        shaped_.push_back(
            {glyphs[i].codepoint, static_cast<int>(glyphs[i].cluster), offset, ToEms(places[i].x_advance)});
    }
    return shaped_;
}

Typeface::Picture Typeface::Rasterise(std::uint32_t glyph, const Look& look) {
    OwnedGlyph shape = rasteriser_->Load(glyph, weight_ + look.extraWeight);
    if (shape && look.outline > 0) shape = rasteriser_->Grow(shape.get(), look.outline);
    return shape ? Render(shape.get(), look.pixelsPerEm) : Picture{};
}
