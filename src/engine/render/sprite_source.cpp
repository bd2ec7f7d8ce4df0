/*
 * Turns the SVG text of sprites into bitmaps of premultiplied pixels. Rasterize makes a blank
 * bitmap for each request, cuts it into bands and has several threads paint them; each band edits
 * its own copy of the SVG, so that just its rows are drawn. When all bands are done, the bitmaps
 * of groups are trimmed. Bands share a bitmap but write to separate rows, so only the counter that
 * hands them out is atomic.
 */
#include "engine/render/sprite_source.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <atomic>
#include <thread>

namespace {

// A large picture is cut into bands of this many rows, for several cores to work on. Each reads the whole file.
constexpr int kBandHeight = 360;
constexpr unsigned kMostThreads = 8;

struct Band {
    const SpriteSource* source;
    Bitmap* bitmap;
    int top;
    int height;
};

// Expects a tag from its '<' on. A closing tag gives an empty name, and so counts as no shape.
bool IsShape(std::string_view tag) {
    constexpr std::string_view kShapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    return std::ranges::count(kShapes, tag.substr(1, tag.find_first_of(" \t\r\n/>") - 1)) > 0;
}

// Drops the shapes outside the group. The other elements stay, for the gradients and for what the group inherits.
std::string KeepOnlyGroup(std::string_view svg, const std::string& group) {
    // Matches only a group whose first attribute is the id, in double quotes.
    const std::string opening = "<g id=\"" + group + "\"";
    std::string kept;
    int depth = 0;
    for (std::size_t at = svg.find('<'); at != svg.npos; at = svg.find('<', at + 1)) {
        const std::string_view tag = svg.substr(at, svg.find('>', at) - at + 1);
        // Nested groups are counted too, so that only the group's own closing tag brings the depth
        // back to 0.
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
    // The file's y runs down and the bounds' y runs up, so row 0 lies at -max.y. With bounds from
    // -50 to 50 and 1000 rows, a row is 0.1 high, and the band at row 360 starts at 36 - 50 = -14.
    const float rowHeight = size.y / band.bitmap->height;
    const std::string view = fmt::format(R"( width="{}" height="{}" viewBox="{} {} {} {}" preserveAspectRatio="none")",
                                         band.bitmap->width, band.height, source.bounds.min.x,
                                         band.top * rowHeight - source.bounds.max.y, size.x, band.height * rowHeight);
    return svg.insert(std::min(svg.find('>', svg.find("<svg")), svg.size()), view);
}

Pixel Premultiplied(const std::uint8_t* rgba) {
    // Adding 127 rounds to the nearest: 201 at alpha 128 gives 25855 / 255, which is 101.
    const auto scaled = [alpha = rgba[3]](int value) { return static_cast<std::uint8_t>((value * alpha + 127) / 255); };
    return {scaled(rgba[0]), scaled(rgba[1]), scaled(rgba[2]), rgba[3]};
}

void Paint(const Band& band) {
    const std::string svg = SvgOf(band);
    // The stream reads the string in place, so `svg` must outlive it.
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(stream);
    SDL_RWclose(stream);
    // A band that cannot be loaded stays clear.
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
    // The calling thread works too, so one fewer is started. If the core count is unknown, and so
    // 0, it does all the work.
    const auto threadCount = std::min<std::size_t>({bands.size(), std::thread::hardware_concurrency(), kMostThreads});
    // Declared last, so that the threads are joined before the counter and `work` go.
    std::vector<std::jthread> threads;
    while (threads.size() + 1 < threadCount) threads.emplace_back(work);
    work();
}

Bitmap BlankBitmap(Vec2 size) {
    const int width = std::max(1, RoundToInt(size.x)), height = std::max(1, RoundToInt(size.y));
    return {width, height, std::vector<Pixel>(width * height, Pixel{})};
}

// Cuts the bitmap down to its visible pixels and one more around them, and `bounds` along with it.
void TrimClearSpace(Bitmap& bitmap, Rect& bounds) {
    // The right and bottom edges are exclusive: a lone visible pixel at (5, 7) gives columns 4 to
    // 7 and rows 6 to 9, a bitmap of 3 by 3.
    int left = bitmap.width, right = 0, top = bitmap.height, bottom = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y).a == 0) continue;
            left = std::min(left, std::max(x - 1, 0));
            top = std::min(top, std::max(y - 1, 0));
            right = std::max(right, std::min(x + 2, bitmap.width));
            bottom = std::min(y + 2, bitmap.height);
        }
    }
    // Nothing is visible, so bitmap and bounds stay whole.
    if (left >= right) return;

    const Vec2 pixel = bounds.Size() / Vec2(bitmap.width, bitmap.height);
    bounds = {bounds.min + pixel * Vec2(left, bitmap.height - bottom),
              bounds.min + pixel * Vec2(right, bitmap.height - top)};
    Bitmap trimmed{right - left, bottom - top};
    trimmed.pixels.reserve(trimmed.width * trimmed.height);
    for (int y = top; y < bottom; ++y) {
        trimmed.pixels.insert(trimmed.pixels.end(), &bitmap.At(left, y), &bitmap.At(left, y) + trimmed.width);
    }
    bitmap = std::move(trimmed);
}

}  // namespace

std::vector<Raster> Rasterize(std::span<const RasterRequest> requests) {
    // Sized at once, because the bands keep pointers to the bitmaps in it.
    std::vector<Raster> rasters(requests.size());
    std::vector<Band> bands;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto [source, pixelsPerUnit] = requests[i];
        rasters[i] = {BlankBitmap(source->bounds.Size() * pixelsPerUnit), source->bounds};
        Bitmap& bitmap = rasters[i].bitmap;
        for (int top = 0; top < bitmap.height; top += kBandHeight) {
            bands.push_back({source, &bitmap, top, std::min(kBandHeight, bitmap.height - top)});
        }
    }
    PaintInParallel(bands);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (!requests[i].source->group.empty()) TrimClearSpace(rasters[i].bitmap, rasters[i].bounds);
    }
    return rasters;
}

Raster RasterizeOne(const RasterRequest& request) {
    return std::move(Rasterize({&request, 1}).front());
}
