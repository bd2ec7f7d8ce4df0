/*
 * Finds the installed font file of each family by exact name and style, and picks the family that
 * draws a character. The first use of the library looks up all the files at once, so a missing one
 * throws there, while a typeface is opened only when it is first asked for. The choice for a
 * character walks the fallback order of its font, opening families as it goes.
 */
#include "engine/text/fonts.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <stdexcept>

#include "engine/text/typeface.h"

namespace {

struct Family {
    const char* name;
    const char* style;
    const char* package;
    float weight;  // ems added to every stroke
};

enum FamilyId { kRounded, kPlain, kEastAsian, kFamilyCount };

// Rows stand in the order of FamilyId, which indexes this table as well as the files and faces of
// the library.
constexpr std::array<Family, kFamilyCount> kFamilies{{
    {"Comfortaa", "Bold", "fonts-comfortaa", 0.035f},
    {"Manrope", "Bold", "fonts-manrope", 0.014f},
    {"WenQuanYi Micro Hei", "Regular", "fonts-wqy-microhei", 0.022f},
}};

using Fallbacks = std::array<FamilyId, kFamilyCount>;
constexpr Fallbacks kTitleFallbacks{kRounded, kPlain, kEastAsian};
constexpr Fallbacks kBodyFallbacks{kPlain, kRounded, kEastAsian};

struct FontFile {
    std::string path;
    int index = 0;
};

// A pattern may hold several values of one property, such as a family name in each of several
// languages, so all are tried until fontconfig has no more.
bool HasText(FcPattern* font, const char* property, std::string_view text) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, property, i, &value) == FcResultMatch; ++i) {
        if (reinterpret_cast<const char*>(value) == text) return true;
    }
    return false;
}

// Searches the list itself, because fontconfig's matching answers a missing font with some other one.
FontFile Locate(const FcFontSet* installed, const Family& family) {
    // A null list skips the loop and ends in the same error as a missing font.
    for (int i = 0; installed && i < installed->nfont; ++i) {
        FcPattern* font = installed->fonts[i];
        if (!HasText(font, FC_FAMILY, family.name) || !HasText(font, FC_STYLE, family.style)) continue;
        FcChar8* path = nullptr;
        int index = 0;
        // Tells the faces of a collection file apart; it stays 0 where the pattern gives none.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) return {reinterpret_cast<char*>(path), index};
    }
    throw std::runtime_error(
        fmt::format("the font {} {} is not installed (package {})", family.name, family.style, family.package));
}

class Library {
public:
    static Library& Get() {
        static Library library;
        return library;
    }

    // A face is never replaced once opened, so the reference holds as long as the library.
    Typeface& Open(FamilyId id) {
        if (!faces_[id])
            faces_[id] = std::make_unique<Typeface>(files_[id].path, files_[id].index, kFamilies[id].weight);
        return *faces_[id];
    }

private:
    // Locate copies the paths into strings, since fontconfig's own go with the config at the end
    // of this constructor.
    Library() {
        const std::unique_ptr<FcConfig, void (*)(FcConfig*)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
        const FcFontSet* installed = FcConfigGetFonts(config.get(), FcSetSystem);
        for (int id = 0; id < kFamilyCount; ++id) files_[id] = Locate(installed, kFamilies[id]);
    }

    std::array<FontFile, kFamilyCount> files_;
    std::array<std::unique_ptr<Typeface>, kFamilyCount> faces_;
};

}  // namespace

// The East Asian family is not opened here, but building the library has already looked for its
// file.
void Fonts::Check() {
    Library::Get().Open(kRounded);
    Library::Get().Open(kPlain);
}

Typeface& Fonts::For(Font font, char32_t code) {
    const Fallbacks& fallbacks = font == Font::Title ? kTitleFallbacks : kBodyFallbacks;
    for (const FamilyId id : fallbacks) {
        Typeface& face = Library::Get().Open(id);
        if (face.Has(code)) return face;
    }
    return Library::Get().Open(fallbacks.front());
}
