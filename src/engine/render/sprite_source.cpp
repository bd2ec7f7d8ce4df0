#include "engine/render/sprite_source.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <atomic>
#include <thread>

namespace {

// A large picture is cut into bands of this many rows, so that all cores can work on it.
constexpr int kBandHeight = 160;
constexpr unsigned kMostThreads = 8;

struct Band {
    const SpriteSource* source;
    Bitmap* bitmap;
    int top;
    int height;
};

bool IsShape(std::string_view tag) {
    constexpr std::string_view kShapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    return std::ranges::count(kShapes, tag.substr(1, tag.find_first_of(" \t\r\n/>") - 1)) > 0;
}

// Drops the shapes outside the group. The other elements stay, for the gradients and for what the group inherits.
std::string KeepOnlyGroup(std::string_view svg, const std::string& group) {
    const std::string opening = "<g id=\"" + group + "\"";
    std::string kept;
    int depth = 0;
    for (std::size_t at = svg.find('<'); at != svg.npos; at = svg.find('<', at + 1)) {
        const std::string_view tag = svg.substr(at, svg.find('>', at) - at + 1);
        if (tag.starts_with(depth > 0 ? std::string_view("<g") : opening) && !tag.ends_with("/>")) ++depth;
        if (depth > 0 && tag.starts_with("</g")) --depth;
        if (depth > 0 || !IsShape(tag)) kept += tag;
    }
    return kept;
}

// The rasteriser takes the last of two attributes with one name, so the band's view is added after the file's own.
std::string SvgOf(const Band& band) {
    const SpriteSource& source = *band.source;
    std::string svg = source.group.empty() ? *source.svg : KeepOnlyGroup(*source.svg, source.group);
    const Vec2 size = source.bounds.Size();
    const float rowHeight = size.y / band.bitmap->height;
    const std::string view = fmt::format(R"( width="{}" height="{}" viewBox="{} {} {} {}" preserveAspectRatio="none")",
                                         band.bitmap->width, band.height, source.bounds.min.x,
                                         band.top * rowHeight - source.bounds.max.y, size.x, band.height * rowHeight);
    return svg.insert(std::min(svg.find('>', svg.find("<svg")), svg.size()), view);
}

Pixel Premultiplied(const std::uint8_t* rgba) {
    const auto scaled = [alpha = rgba[3]](int value) { return static_cast<std::uint8_t>((value * alpha + 127) / 255); };
    return {scaled(rgba[0]), scaled(rgba[1]), scaled(rgba[2]), rgba[3]};
}

void Paint(const Band& band) {
    const std::string svg = SvgOf(band);
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    if (!surface) return;
    const int width = std::min(surface->w, band.bitmap->width);
    for (int y = 0; y < std::min(surface->h, band.height); ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) band.bitmap->At(x, band.top + y) = Premultiplied(row + 4 * x);
    }
    SDL_FreeSurface(surface);
}

void PaintInParallel(const std::vector<Band>& bands) {
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < bands.size(); i = next++) Paint(bands[i]);
    };
    const auto threadCount = std::min<std::size_t>({bands.size(), std::thread::hardware_concurrency(), kMostThreads});
    std::vector<std::jthread> threads;
    while (threads.size() + 1 < threadCount) threads.emplace_back(work);
    work();
}

Bitmap BlankBitmap(Vec2 size) {
    Bitmap bitmap{std::max(1, RoundToInt(size.x)), std::max(1, RoundToInt(size.y))};
    bitmap.pixels.resize(bitmap.width * bitmap.height);
    return bitmap;
}

}  // namespace

std::vector<Bitmap> Rasterize(std::span<const RasterRequest> requests) {
    std::vector<Bitmap> bitmaps(requests.size());
    std::vector<Band> bands;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        Bitmap& bitmap = bitmaps[i] = BlankBitmap(requests[i].source->bounds.Size() * requests[i].pixelsPerUnit);
        for (int top = 0; top < bitmap.height; top += kBandHeight) {
            bands.push_back({requests[i].source, &bitmap, top, std::min(kBandHeight, bitmap.height - top)});
        }
    }
    PaintInParallel(bands);
    return bitmaps;
}
