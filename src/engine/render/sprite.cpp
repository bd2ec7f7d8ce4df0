/*
 * Turns sprite names into references to SVG files or to single groups in them. Find reads a file's
 * text and header on first use and keeps them in a static map, into which every reference that
 * isn't empty points. The throwing constructor and ReadData both go through Find and turn an empty
 * result into an error.
 */
#include "engine/render/sprite.h"

#include <fmt/format.h>

#include "engine/core/data.h"
#include "engine/render/sprite_source.h"

namespace {

const SpriteSource kNoSource;

// Empty when the <svg> element has no such attribute, or when it is not four numbers.
std::optional<std::array<float, 4>> ReadHeaderNumbers(std::string_view svg, const std::string& attribute) {
    // Without the tag, open is the text's end, so the search runs on an empty view and finds
    // nothing.
    const std::size_t open = std::min(svg.find("<svg"), svg.size());
    std::string_view text = svg.substr(open, svg.find('>', open) - open);
    const std::size_t start = text.find(attribute + "=\"");
    if (start == text.npos) return std::nullopt;
    text.remove_prefix(start + attribute.size() + 2);

    std::array<float, 4> numbers;
    const std::vector<std::string_view> pieces = Split(text.substr(0, text.find('"')), ' ');
    if (pieces.size() != numbers.size()) return std::nullopt;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<float> number = ParseNumber<float>(pieces[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

std::optional<SpriteSource> ReadFile(const std::string& file) {
    if (!DataFolder::Has(file)) return std::nullopt;
    SpriteSource source{.svg = std::make_shared<const std::string>(DataFolder::ReadText(file))};
    const auto [x, y, width, height] = ReadHeaderNumbers(*source.svg, "viewBox").value_or(std::array<float, 4>{});
    // A missing or malformed viewBox arrives here as zeros and fails too.
    if (!(width > 0 && height > 0)) throw DataError(file + ": expected a viewBox of four numbers, with an area");
    if (source.svg->rfind("</svg>") == std::string::npos) throw DataError(file + ": the picture is cut short");
    // The file's y runs down, so it is negated and the edges swap: "0 0 10 20" spans y from -20 to
    // 0.
    source.bounds = {{x, -y - height}, {x + width, -y}};
    if (const auto slice = ReadHeaderNumbers(*source.svg, "data-slice")) {
        source.slice = {(*slice)[0], (*slice)[1], (*slice)[2], (*slice)[3]};
    }
    return source;
}

// A group shares the file's text and keeps its bounds and slice, so the groups of one picture line
// up.
std::optional<SpriteSource> ReadGroup(SpriteRef whole, const std::string& group) {
    if (!whole || whole.Source()->svg->find("<g id=\"" + group + "\"") == std::string::npos) return std::nullopt;
    SpriteSource source = *whole.Source();
    source.group = group;
    return source;
}

}  // namespace

SpriteRef::SpriteRef(std::string_view name) : SpriteRef(Find(name)) {
    if (!source_) throw DataError(fmt::format("there is no sprite \"{}\"", name));
}

SpriteRef SpriteRef::Find(std::string_view name) {
    static StringMap<SpriteSource> sources;

    const std::size_t hash = std::min(name.find('#'), name.size());
    const std::string file = fmt::format("art/{}.svg", name.substr(0, hash));
    const std::string key = DataFolder::PathOf(file).append(name.substr(hash));
    if (!sources.contains(key)) {
        // A group first loads its whole file, whose entry is thus in the map before the group's
        // index is taken from the map's size.
        std::optional<SpriteSource> source =
            hash == name.size() ? ReadFile(file)
                                : ReadGroup(Find(name.substr(0, hash)), std::string(name.substr(hash + 1)));
        if (!source) return {};
        source->name = name;
        // Counts up from 0 in loading order; SpriteCache uses it as a position in its slots.
        source->index = sources.size();
        sources.emplace(key, std::move(*source));
    }
    SpriteRef sprite;
    sprite.source_ = &sources.at(key);
    return sprite;
}

const std::string& SpriteRef::Name() const {
    return (source_ ? *source_ : kNoSource).name;
}

const Rect& SpriteRef::Bounds() const {
    return (source_ ? *source_ : kNoSource).bounds;
}

const SpriteSlice& SpriteRef::Slice() const {
    return (source_ ? *source_ : kNoSource).slice;
}

void ReadData(DataValue data, SpriteRef& sprite) {
    // Cleared first, so that a value naming nothing leaves no earlier sprite behind.
    sprite = {};
    if (NamesNothing(data.node)) return;
    sprite = SpriteRef::Find(data.node.text);
    if (!sprite) data.node.Fail("there is no sprite \"" + data.node.text + "\"");
}
