// Any bytes as a label's text: parsed, shaped, its numbers coloured, and laid out. Run it from the project's folder,
// for the inline sprites.

#include <cstdint>
#include <cstdlib>

#include "engine/core/data_node.h"
#include "engine/text/rich_text.h"
#include "engine/text/shaped_text.h"
#include "engine/text/text_layout.h"

namespace {

void CheckLayout(const ShapedText& text, const TextStyle& style, const Rect& rect) {
    const TextLayout layout(text, style, rect);
    if (layout.pens.size() != text.characters.size()) std::abort();
    for (const Vec2& pen : layout.pens) {
        if (!std::isfinite(pen.x) || !std::isfinite(pen.y)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DataFolder::Set("data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const TextStyle style{.font = size % 2 ? Font::Title : Font::Body};
    ShapedText text({reinterpret_cast<const char*>(bytes), size}, style.font, style.size);
    ColorNumbers(text.characters, Color{.g = 0});
    CheckLayout(text, style, {});
    CheckLayout(text, style, {{0, 0}, {90, 60}});
    return 0;
}
