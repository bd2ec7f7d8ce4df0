#include "engine/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include <glm/common.hpp>

#include "engine/render/sprite_cache.h"

namespace {

using Vertex = DrawList::Vertex;

// A convex outline: a quad gains at most one corner from each side of a clip rectangle.
struct Polygon {
    std::array<Vertex, 8> corners;
    std::size_t count = 0;

    void Add(const Vertex& corner) {
        if (count < corners.size()) corners[count++] = corner;
    }
};

Vec2 PointIn(const Rect& rect, Vec2 fraction) {
    return rect.min + rect.Size() * fraction;
}

Rect PieceOf(const Rect& rect, const Rect& fractions) {
    return {PointIn(rect, fractions.min), PointIn(rect, fractions.max)};
}

Rect FractionsOf(const Rect& rect, const Rect& piece) {
    return {(piece.min - rect.min) / rect.Size(), (piece.max - rect.min) / rect.Size()};
}

Vec2 UvAt(const AtlasRegion& region, Vec2 fraction) {
    return PointIn({region.bottomLeft, region.topRight}, fraction);
}

bool IsRound(FillMethod method) {
    return method == FillMethod::Clockwise || method == FillMethod::CounterClockwise;
}

Rect FilledFractions(Fill fill) {
    const float amount = Clamp01(fill.amount);
    switch (fill.method) {
        case FillMethod::LeftToRight: return {{0, 0}, {amount, 1}};
        case FillMethod::RightToLeft: return {{1 - amount, 0}, {1, 1}};
        case FillMethod::BottomToTop: return {{0, 0}, {1, amount}};
        case FillMethod::TopToBottom: return {{0, 1 - amount}, {1, 1}};
        default: return {{0, 0}, {1, 1}};
    }
}

// Where the hand of a clock leaves the unit square after so many turns from twelve.
Vec2 ClockPoint(float turns) {
    const Vec2 hand = UnitVector(kPi / 2 - 2 * kPi * turns);
    return 0.5f + 0.5f * hand / std::max(std::abs(hand.x), std::abs(hand.y));
}

// The lines that cut a rectangle into a nine-slice's columns (x) and rows (y).
std::array<Vec2, 4> SliceLines(const Rect& rect, const SpriteSlice& slice, float scale) {
    return {rect.min, rect.min + Vec2{slice.left, slice.bottom} * scale,
            rect.max - Vec2{slice.right, slice.top} * scale, rect.max};
}

// Borders that do not fit shrink together, so that round corners stay round.
float BorderScale(const SpriteSlice& slice, Vec2 size) {
    const Vec2 borders{slice.left + slice.right, slice.top + slice.bottom};
    return std::min(size.x < borders.x ? size.x / borders.x : 1, size.y < borders.y ? size.y / borders.y : 1);
}

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    const auto mix = [t](float from, float to) { return static_cast<std::uint8_t>(Lerp(from, to, t) + 0.5f); };
    const Pixel color{mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                      mix(a.color.a, b.color.a)};
    return {Lerp(a.position, b.position, t), color, Lerp(a.uv, b.uv, t)};
}

// Keeps the piece where `side * (position[axis] - limit)` is not negative.
Polygon Cut(const Polygon& polygon, int axis, float limit, float side) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const Vertex& from = polygon.corners[i];
        const Vertex& to = polygon.corners[(i + 1) % polygon.count];
        const float fromDepth = side * (from.position[axis] - limit);
        const float toDepth = side * (to.position[axis] - limit);
        if (fromDepth >= 0) kept.Add(from);
        if ((fromDepth >= 0) != (toDepth >= 0)) kept.Add(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

// Of the corners of a quad, in their order.
inline Rect BoundsOf(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    return {{std::min(std::min(std::min(a.x, b.x), c.x), d.x), std::min(std::min(std::min(a.y, b.y), c.y), d.y)},
            {std::max(std::max(std::max(a.x, b.x), c.x), d.x), std::max(std::max(std::max(a.y, b.y), c.y), d.y)}};
}

// At a bend a ribbon's edge is pulled out by one over the cosine of half the turn, and by no more than one over this.
constexpr float kSharpestBend = 0.6f;

// From a ribbon's middle to its left edge at a point, given the directions in and out of it (none at an end). It grows
// at a bend, so that the ribbon keeps its width.
Vec2 EdgeOffset(Vec2 in, Vec2 out, float width) {
    const Vec2 along = Normalized(in + out);
    const float straightness = std::max({Dot(along, in), Dot(along, out), kSharpestBend});
    return Vec2{-along.y, along.x} * (width / 2 / straightness);
}

// The corners of a quad are worked out two or four at a time, by the same operations that would work them out one at a
// time, and so to the same bits.
using Lanes = float __attribute__((vector_size(16)));  // as DrawList::Lanes

Lanes LanesOf(Vec2 low, Vec2 high) {
    return Lanes{low.x, low.y, high.x, high.y};
}

template <class T>
Lanes LanesAt(const T& fourFloats) {
    static_assert(sizeof(T) == sizeof(Lanes));
    Lanes lanes;
    std::memcpy(&lanes, static_cast<const void*>(&fourFloats), sizeof lanes);
    return lanes;
}

// As glm::min and glm::max, lane by lane: the same one of the two wins when they are equal or not numbers.
Lanes Least(Lanes a, Lanes b) {
    return b < a ? b : a;
}

Lanes Most(Lanes a, Lanes b) {
    return a < b ? b : a;
}

// Whether the comparison held in any lane.
bool AnyOf(decltype(Lanes{} < Lanes{}) holds) {
    holds |= __builtin_shufflevector(holds, holds, 2, 3, 0, 1);
    return (holds | __builtin_shufflevector(holds, holds, 1, 0, 3, 2))[0] != 0;
}

// Whether the comparison held in lanes 0 and 2, those of the xs and the ys.
bool InBothAxes(decltype(Lanes{} < Lanes{}) holds) {
    return (holds & __builtin_shufflevector(holds, holds, 2, 3, 0, 1))[0] != 0;
}

// The first two lanes, or the last two.
void StoreLow(Vec2& to, Lanes from) {
    std::memcpy(static_cast<void*>(&to), &from, sizeof to);
}

void StoreHigh(Vec2& to, Lanes from) {
    std::memcpy(static_cast<void*>(&to), reinterpret_cast<const char*>(&from) + sizeof to, sizeof to);
}

}  // namespace

float DrawList::DetailScale(const Affine& toWorld, Vec2 stretch) {
    const float x = LengthSquared(toWorld.xAxis * stretch.x);
    const float y = LengthSquared(toWorld.yAxis * stretch.y);
    return std::sqrt(std::min(std::max(x, y), 4 * std::min(x, y)));
}

void DrawList::Begin(const Rect& view, float pixelsPerUnit) {
    census = {};
    vertexCount_ = 0;
    runs_.clear();
    isRunClosed_ = false;
    joinable_ = 0;
    view_ = view;
    pixelsPerUnit_ = pixelsPerUnit;
    // Copied as they are: adding them to zeros would turn an edge at -0 into +0.
    viewLeft_ = Lanes{view.min.x, view.min.x, view.min.x, view.min.x};
    viewTop_ = Lanes{view.max.y, view.max.y, view.max.y, view.max.y};
    pixelScale_ = Lanes{pixelsPerUnit, pixelsPerUnit, pixelsPerUnit, pixelsPerUnit};
    TakeInherited(kWhite, view);
}

// Most objects that draw inherit what the one before them did.
void DrawList::SetInherited(const Color& tint, const Rect& clip) {
    const bool isSame =
        std::memcmp(static_cast<const void*>(&tint), static_cast<const void*>(&inherited_), sizeof tint) == 0 &&
        std::memcmp(static_cast<const void*>(&clip), static_cast<const void*>(&clip_), sizeof clip) == 0;
    if (!isSame) TakeInherited(tint, clip);
}

void DrawList::TakeInherited(const Color& tint, const Rect& clip) {
    inherited_ = tint;
    clip_ = clip;
    const Lanes corners = LanesAt(clip);
    clipLeast_ = __builtin_shufflevector(corners, corners, 0, 0, 1, 1);
    clipMost_ = __builtin_shufflevector(corners, corners, 2, 2, 3, 3);
    isClipping_ = AnyOf(corners != LanesAt(view_));
}

// Runs that follow each other in the hierarchy mostly follow each other in the vertices too, and are one piece.
void DrawList::End() {
    OrderRuns();
    piecesInOrder_.clear();
    batches_.clear();
    std::uint32_t quadCount = 0;
    for (const std::uint32_t i : order_) {
        const Run& run = runs_[i];
        if (batches_.empty() || batches_.back().texture != run.texture)
            batches_.push_back({run.texture, quadCount, quadCount});
        batches_.back().endQuad = quadCount += (run.endVertex - run.firstVertex) / 4;
        if (!piecesInOrder_.empty() && piecesInOrder_.back().endVertex == run.firstVertex) {
            piecesInOrder_.back().endVertex = run.endVertex;
        } else {
            piecesInOrder_.push_back({run.firstVertex, run.endVertex});
        }
    }
}

// Runs come in the order of their drawables, mostly not that of their depths. Among runs of one depth, the one whose
// drawable comes first in the hierarchy is drawn first, even if that was taken back and drawn again last. So the runs
// of each depth are kept together in the order in which they came, and only the depths are sorted, of which there are
// far fewer: most drawables share theirs with others of their kind.
void DrawList::OrderRuns() {
    order_.clear();
    if (runs_.empty()) return;
    GroupRunsByDepth();
    std::ranges::sort(groups_, {}, &DepthGroup::depth);
    for (const DepthGroup& group : groups_) OrderGroup(group);
}

// Each depth's runs are chained in the order in which they came, its group found through a table keyed by the depth.
void DrawList::GroupRunsByDepth() {
    constexpr std::uint32_t kNone = ~0u;
    const std::size_t slots = std::bit_ceil(2 * runs_.size());
    const int hashShift = 64 - std::countr_zero(slots);
    groupAt_.assign(slots, kNone);
    groups_.clear();
    nextRun_.resize(runs_.size());
    for (std::uint32_t i = 0; i < runs_.size(); ++i) {
        const std::uint64_t depth = runs_[i].depth;
        constexpr std::uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;  // spreads depths that differ in any of their bits
        std::size_t slot = depth * kGoldenRatio >> hashShift;
        while (groupAt_[slot] != kNone && groups_[groupAt_[slot]].depth != depth) slot = (slot + 1) & (slots - 1);
        if (groupAt_[slot] == kNone) {
            groupAt_[slot] = static_cast<std::uint32_t>(groups_.size());
            groups_.push_back({depth, i, i});
            continue;
        }
        DepthGroup& group = groups_[groupAt_[slot]];
        nextRun_[group.lastRun] = i;
        group.lastRun = i;
    }
}

void DrawList::OrderGroup(const DepthGroup& group) {
    const std::size_t first = order_.size();
    std::uint32_t lastSequence = 0;
    bool isInTurn = true;  // unless a drawable that was taken back was drawn again after others of this depth
    for (std::uint32_t i = group.firstRun;; i = nextRun_[i]) {
        isInTurn &= runs_[i].sequence >= lastSequence;
        lastSequence = runs_[i].sequence;
        order_.push_back(i);
        if (i == group.lastRun) break;
    }
    const auto sequenceOf = [this](std::uint32_t i) { return runs_[i].sequence; };
    if (!isInTurn) std::ranges::stable_sort(order_.begin() + first, order_.end(), {}, sequenceOf);
}

void DrawList::TakeBack(const Mark& mark) {
    runs_.resize(mark.runs);
    vertexCount_ = mark.vertices;
    if (!runs_.empty()) runs_.back().endVertex = vertexCount_;
    isRunClosed_ = true;
    joinable_ = 0;
}

// The runs since the mark, of which the first may have begun before it, as the drawable's first quads joined it.
void DrawList::Record(const Mark& since, Recording& recording) const {
    recording.Forget();
    if (sprites_.Unsteady() > since.unsteady || HasMetGapsSince(since)) return;
    recording.vertices_.assign(vertices_.begin() + since.vertices, vertices_.begin() + vertexCount_);
    recording.pieces_.clear();
    for (std::size_t i = since.runs > 0 ? since.runs - 1 : 0; i < runs_.size(); ++i) {
        const std::uint32_t first = std::max(runs_[i].firstVertex, since.vertices);
        if (runs_[i].endVertex > first) recording.pieces_.push_back({runs_[i].texture, runs_[i].endVertex - first});
    }
    recording.conditions_ = ConditionsNow();
}

// Each piece joins the run before it where the quads it was made of would have joined it, and so ends as they would.
bool DrawList::AddAgain(const Recording& recording) {
    const Recording::Conditions now = ConditionsNow();
    if (!recording.IsKept() || std::memcmp(&now, &recording.conditions_, sizeof now) != 0) return false;
    const Vertex* from = recording.vertices_.data();
    for (const Recording::Piece& piece : recording.pieces_) {
        std::copy_n(from, piece.vertices, Extend(piece.texture, piece.vertices));
        from += piece.vertices;
    }
    return true;
}

Vec2 DrawList::SnapToPixel(Vec2 worldPoint) const {
    const Vec2 topLeft{view_.min.x, view_.max.y};
    return topLeft + glm::floor((worldPoint - topLeft) * pixelsPerUnit_ + 0.5f) / pixelsPerUnit_;
}

void DrawList::AddSprite(SpriteRef sprite, const Affine& toWorld, Color color, Blend blend) {
    const Pixel tint = Tint(color, blend);
    if (!sprite || tint == Pixel{}) return;
    if (const SpriteImage* image = sprites_.Find(*sprite.Source(), DetailScale(toWorld))) {
        AddRect(image->region, toWorld, image->bounds, tint);
    }
}

void DrawList::AddSpriteInRect(SpriteRef sprite, const Affine& toWorld, const Rect& rect, Color color, Fill fill,
                               Blend blend) {
    const Pixel tint = Tint(color, blend);
    const Rect fractions = FilledFractions(fill);
    const Rect filled = PieceOf(rect, fractions);
    if (tint == Pixel{} || !(filled.Size().x > 0 && filled.Size().y > 0) || !IsVisible(toWorld.Bounds(filled))) return;

    const bool isSector = IsRound(fill.method) && fill.amount < 1;
    if (!sprite && isSector) return AddSector({sprites_.Solid(), rect}, rect, toWorld, rect, fill, tint);
    if (!sprite) return AddRect(sprites_.Solid(), toWorld, filled, tint);

    const bool isSliced = sprite.Slice() != SpriteSlice{} && !isSector;
    const Vec2 stretch = isSliced ? Vec2(BorderScale(sprite.Slice(), rect.Size())) : rect.Size() / sprite.Size();
    const SpriteImage* image = sprites_.Find(*sprite.Source(), DetailScale(toWorld, stretch));
    if (!image) return;
    if (isSector) return AddSector(*image, sprite.Bounds(), toWorld, rect, fill, tint);
    if (isSliced) return AddNineSlice(*image, sprite, toWorld, filled, tint);
    AddPatch(*image, PieceOf(sprite.Bounds(), fractions), toWorld, filled, tint);
}

void DrawList::AddQuad(const AtlasRegion& region, const Affine& toWorld, const Rect& rect, Color color, Blend blend) {
    AddRect(region, toWorld, rect, Tint(color, blend));
}

// Each piece between two points is measured once: its length serves the whole length and the sprite's place along it,
// its direction the bends at both of its ends. No edge strays further from the middle than half the widest width over
// the sharpest bend.
DrawList::StripMeasures DrawList::MeasureStrip(std::span<const StripPoint> points) {
    pieces_.resize(points.size() - 1);
    float length = 0, widest = 0, reach = 0;
    Rect middle{points[0].position, points[0].position};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const StripPoint& point = points[i];
        widest = std::max(widest, point.width);
        reach = std::max(reach, std::abs(point.width));
        middle = {glm::min(middle.min, point.position), glm::max(middle.max, point.position)};
        if (i + 1 == points.size()) break;
        const Vec2 step = points[i + 1].position - point.position;
        pieces_[i] = {Normalized(step), Length(step)};
        length += pieces_[i].length;
    }
    reach = reach / 2 / kSharpestBend;
    return {length, widest, {middle.min - reach, middle.max + reach}};
}

void DrawList::AddStrip(SpriteRef sprite, std::span<const StripPoint> points, Blend blend) {
    if (points.size() < 2) return;
    const auto [length, widest, reach] = MeasureStrip(points);
    if (!(length > 0)) return;
    const SpriteImage* image = sprite ? sprites_.Find(*sprite.Source(), widest / sprite.Size().y) : nullptr;
    if (sprite && !image) return;
    const AtlasRegion region = image ? image->region : sprites_.Line();
    const Vec2 uvSize = region.topRight - region.bottomLeft;
    const float vLeft = region.bottomLeft.y + uvSize.y * 1, vRight = region.bottomLeft.y + uvSize.y * 0;

    // The two corners at a point, in the world and as they are added.
    struct Edges {
        Vec2 leftInWorld, rightInWorld;
        Vertex left, right;
    };
    const auto edgesAt = [&](std::size_t i, float travelled) __attribute__((always_inline)) {
        const Vec2 in = i > 0 ? pieces_[i - 1].direction : Vec2{0, 0};
        const Vec2 out = i < pieces_.size() ? pieces_[i].direction : Vec2{0, 0};
        const Vec2 offset = EdgeOffset(in, out, points[i].width);
        const Pixel color = Tint(points[i].color, blend);
        const float u = region.bottomLeft.x + uvSize.x * (travelled / length);
        const Vec2 left = points[i].position + offset, right = points[i].position - offset;
        return Edges{left, right, {InPixels(left), color, {u, vLeft}}, {InPixels(right), color, {u, vRight}}};
    };

    // Neighbouring quads share two corners, which are worked out once. A ribbon that lies well within the clip has
    // none to cut or to leave out.
    if (region.texture && HoldsWhole(reach)) {
        Vertex* next = Extend(region.texture, 4 * static_cast<std::uint32_t>(pieces_.size()));
        Edges last = edgesAt(0, 0);
        float travelled = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            travelled += pieces_[i - 1].length;
            const Edges edges = edgesAt(i, travelled);
            *next++ = last.right;
            *next++ = edges.right;
            *next++ = edges.left;
            *next++ = last.left;
            last = edges;
        }
        return;
    }
    Edges last = edgesAt(0, 0);
    float travelled = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        travelled += pieces_[i - 1].length;
        const Edges edges = edgesAt(i, travelled);
        const Rect bounds = BoundsOf(last.rightInWorld, edges.rightInWorld, edges.leftInWorld, last.leftInWorld);
        const Placing placing = PlacingOf(region.texture, bounds);
        if (placing == Placing::Clipped) {
            AddClipped(region.texture, {{{last.rightInWorld, last.right.color, last.right.uv},
                                         {edges.rightInWorld, edges.right.color, edges.right.uv},
                                         {edges.leftInWorld, edges.left.color, edges.left.uv},
                                         {last.leftInWorld, last.left.color, last.left.uv}}});
        }
        if (placing == Placing::Whole) {
            Vertex* next = Extend(region.texture, 4);
            next[0] = last.right;
            next[1] = edges.right;
            next[2] = edges.left;
            next[3] = last.left;
        }
        last = edges;
    }
}

// Each channel is Clamp01(channel) * alpha + 0.5 cut to a byte, and the opacity alpha + 0.5: the four at once, without
// a branch, the opacity's lane multiplying alpha by one. The colours of a frame are many and varied.
Pixel DrawList::Tint(Color color, Blend blend) const {
    using Whole = std::int32_t __attribute__((vector_size(16)));
    const Lanes one = Lanes{} + 1;
    const Lanes clamped = Least(Most(LanesAt(color) * LanesAt(inherited_), Lanes{}), one);  // as Clamp01, NaN and all
    const float alpha = clamped[3] * 255;
    const Whole bytes =
        __builtin_convertvector(__builtin_shufflevector(clamped, one, 0, 1, 2, 4) * alpha + 0.5f, Whole);
    const auto opacity = blend == Blend::Additive ? std::uint8_t{0} : static_cast<std::uint8_t>(bytes[3]);
    return {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
            static_cast<std::uint8_t>(bytes[2]), opacity};
}

// As toWorld.Point(rect.min), toWorld.xAxis * width and toWorld.yAxis * height.
inline DrawList::Sides DrawList::SidesOf(const Affine& toWorld, const Rect& rect) {
    const Lanes axes = LanesAt(std::array{toWorld.xAxis, toWorld.yAxis}), corners = LanesAt(rect);
    const Lanes parts = axes * __builtin_shufflevector(corners, corners, 0, 0, 1, 1);
    const Lanes origin = LanesOf(toWorld.origin, toWorld.origin);
    const Lanes size = __builtin_shufflevector(corners, corners, 2, 3, 2, 3) - corners;
    return {parts + __builtin_shufflevector(parts, parts, 2, 3, 0, 1) + origin,
            axes * __builtin_shufflevector(size, size, 0, 0, 1, 1)};
}

void DrawList::AddRect(const AtlasRegion& region, const Affine& toWorld, const Rect& rect, Pixel tint) {
    AddSides<Within::Unknown>(region, SidesOf(toWorld, rect), tint);
}

// The corners in the order of the vertices, corner, right, far and top: [corner, corner] + [across, up] gives
// [right, top], and right + up the far one.
inline DrawList::CornerLanes DrawList::CornersOf(const Sides& sides) {
    const Lanes rightTop = sides.cornerTwice + sides.acrossUp;
    const Lanes farFirst = rightTop + __builtin_shufflevector(sides.acrossUp, sides.acrossUp, 2, 3, 2, 3);
    return {__builtin_shufflevector(sides.cornerTwice, rightTop, 0, 1, 4, 5),
            __builtin_shufflevector(farFirst, rightTop, 0, 1, 6, 7)};
}

// The commonest quad of all, so it goes straight into the list when it needs no clipping. Inlined into its few callers,
// which are among the hottest of the frame.
template <DrawList::Within within>
inline void DrawList::AddSides(const AtlasRegion& region, const Sides& sides, Pixel tint) {
    const auto [cornerRight, farTop] = CornersOf(sides);
    if constexpr (within == Within::Unknown) {
        // As glm::min(glm::min(corner, right), glm::min(far, top)), and the same for the most: the xs in lane 0, the
        // ys in lane 2.
        const Lanes firsts = __builtin_shufflevector(cornerRight, farTop, 0, 4, 1, 5);   // corner and far
        const Lanes seconds = __builtin_shufflevector(cornerRight, farTop, 2, 6, 3, 7);  // right and top
        const Lanes pairsLeast = Least(firsts, seconds), pairsMost = Most(firsts, seconds);
        const Lanes least = Least(pairsLeast, __builtin_shufflevector(pairsLeast, pairsLeast, 1, 0, 3, 2));
        const Lanes most = Most(pairsMost, __builtin_shufflevector(pairsMost, pairsMost, 1, 0, 3, 2));
        const Placing placing = PlacingOf(region.texture, least, most);
        if (placing == Placing::Hidden) return;
        if (placing == Placing::Clipped) {
            const Vec2 uvRight{region.topRight.x, region.bottomLeft.y};
            const Vec2 uvTop{region.bottomLeft.x, region.topRight.y};
            return AddClipped(region.texture, {{{{cornerRight[0], cornerRight[1]}, tint, region.bottomLeft},
                                                {{cornerRight[2], cornerRight[3]}, tint, uvRight},
                                                {{farTop[0], farTop[1]}, tint, region.topRight},
                                                {{farTop[2], farTop[3]}, tint, uvTop}}});
        }
    }
    Put(Extend(region.texture, 4), region, cornerRight, farTop, tint);
}

// The corners in pixels, (x - left, top - y), with the xs and the ys four at a time.
inline void DrawList::Put(Vertex* next, const AtlasRegion& region, Lanes cornerRight, Lanes farTop, Pixel tint) const {
    const Lanes xs = __builtin_shufflevector(cornerRight, farTop, 0, 2, 4, 6);
    const Lanes ys = __builtin_shufflevector(cornerRight, farTop, 1, 3, 5, 7);
    const Lanes pixelXs = (xs - viewLeft_) * pixelScale_;
    const Lanes pixelYs = (viewTop_ - ys) * pixelScale_;
    const Lanes cornerRightPixels = __builtin_shufflevector(pixelXs, pixelYs, 0, 4, 1, 5);
    const Lanes farTopPixels = __builtin_shufflevector(pixelXs, pixelYs, 2, 6, 3, 7);
    static_assert(offsetof(AtlasRegion, topRight) == offsetof(AtlasRegion, bottomLeft) + sizeof(Vec2));
    Lanes uv;  // the bottom left and the top right, which follows it
    std::memcpy(&uv, static_cast<const void*>(&region.bottomLeft), sizeof uv);
    StoreLow(next[0].position, cornerRightPixels);
    StoreHigh(next[1].position, cornerRightPixels);
    StoreLow(next[2].position, farTopPixels);
    StoreHigh(next[3].position, farTopPixels);
    next[0].color = tint;
    next[1].color = tint;
    next[2].color = tint;
    next[3].color = tint;
    StoreLow(next[0].uv, uv);
    StoreLow(next[1].uv, __builtin_shufflevector(uv, uv, 2, 1, 0, 3));
    StoreHigh(next[2].uv, uv);
    StoreHigh(next[3].uv, __builtin_shufflevector(uv, uv, 2, 1, 0, 3));
}

// What AddPatch and SidesOf would work out for each cell of the span, to the same bits. Many a nine-slice has
// borders on two sides only, and so a single row or column. Inlined, so that each axis is read from a fixed place.
[[gnu::always_inline]] inline int DrawList::ShownSpans(const SpriteImage& image, const std::array<Vec2, 4>& from,
                                                       const std::array<Vec2, 4>& to, Vec2 axis, int a,
                                                       std::array<SliceSpan, 3>& spans) {
    const float uvLow = image.region.bottomLeft[a], uvSize = image.region.topRight[a] - uvLow;
    const float imageLow = image.bounds.min[a], imageHigh = image.bounds.max[a], imageSize = imageHigh - imageLow;
    const auto uvAt = [&](float value) { return uvLow + uvSize * ((value - imageLow) / imageSize); };
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const float low = from[i][a], high = from[i + 1][a], length = to[i + 1][a] - to[i][a];
        if (!(length > 0)) continue;
        spans[count++] = {.index = i,
                          .isWhole = glm::max(low, imageLow) == low && glm::min(high, imageHigh) == high,
                          .uvMin = uvAt(low),
                          .uvMax = uvAt(high),
                          .start = axis * to[i][a],
                          .extent = axis * length};
    }
    return count;
}

// A partly filled one is drawn shorter rather than cut off, and so keeps the shape of its end.
void DrawList::AddNineSlice(const SpriteImage& image, SpriteRef sprite, const Affine& toWorld, const Rect& target,
                            Pixel tint) {
    const SpriteSlice& slice = sprite.Slice();
    const auto from = SliceLines(sprite.Bounds(), slice, 1);
    const auto to = SliceLines(target, slice, BorderScale(slice, target.Size()));
    std::array<SliceSpan, 3> columns, rows;
    const int columnCount = ShownSpans(image, from, to, toWorld.xAxis, 0, columns);
    const int rowCount = ShownSpans(image, from, to, toWorld.yAxis, 1, rows);
    for (int y = 0; y < rowCount; ++y) {
        for (int x = 0; x < columnCount; ++x) {
            const SliceSpan &column = columns[x], &row = rows[y];
            if (!column.isWhole || !row.isWhole) {
                const int i = column.index, j = row.index;
                const Rect source{{from[i].x, from[j].y}, {from[i + 1].x, from[j + 1].y}};
                AddPatch(image, source, toWorld, {{to[i].x, to[j].y}, {to[i + 1].x, to[j + 1].y}}, tint);
                continue;
            }
            const AtlasRegion region{image.region.texture, {column.uvMin, row.uvMin}, {column.uvMax, row.uvMax}};
            const Vec2 corner = column.start + row.start + toWorld.origin;
            AddSides<Within::Unknown>(region, {LanesOf(corner, corner), LanesOf(column.extent, row.extent)}, tint);
        }
    }
}

// Stretches the piece `source` of a sprite over `target`. A piece without width is a line of the sprite, drawn wide.
void DrawList::AddPatch(const SpriteImage& image, const Rect& source, const Affine& toWorld, const Rect& target,
                        Pixel tint) {
    const Rect held{glm::max(source.min, image.bounds.min), glm::min(source.max, image.bounds.max)};
    const bool isWhole = held.min == source.min && held.max == source.max;
    if (!isWhole && !(held.Size().x > 0 && held.Size().y > 0)) return;
    const Rect uv = FractionsOf(image.bounds, held);
    const AtlasRegion region{image.region.texture, UvAt(image.region, uv.min), UvAt(image.region, uv.max)};
    AddRect(region, toWorld, isWhole ? target : PieceOf(target, FractionsOf(source, held)), tint);
}

bool DrawList::HoldsWhole(const Rect& worldBounds) const {
    const float margin = 1 / pixelsPerUnit_;
    return worldBounds.min.x - margin >= clip_.min.x && worldBounds.max.x + margin <= clip_.max.x &&
           worldBounds.min.y - margin >= clip_.min.y && worldBounds.max.y + margin <= clip_.max.y;
}

void DrawList::AddQuadWithin(const AtlasRegion& region, const Affine& toWorld, const Rect& rect, Pixel tint) {
    if (region.texture) AddSides<Within::Known>(region, SidesOf(toWorld, rect), tint);
}

// The quads of one texture in a row are given room at once: this is most of the cost of drawing a text.
void DrawList::AddQuadsWithin(std::span<const RegionInRect> quads, const Affine& toWorld, Pixel tint) {
    while (!quads.empty()) {
        TextureId texture = quads.front().region.texture;
        const auto end =
            std::ranges::find_if(quads, [&](const RegionInRect& quad) { return quad.region.texture != texture; });
        const std::span<const RegionInRect> row = quads.first(end - quads.begin());
        quads = quads.subspan(row.size());
        if (!texture) continue;
        Vertex* next = Extend(texture, 4 * static_cast<std::uint32_t>(row.size()));
        for (const auto& [region, rect] : row) {
            const auto [cornerRight, farTop] = CornersOf(SidesOf(toWorld, rect));
            Put(next, region, cornerRight, farTop, tint);
            next += 4;
        }
    }
}

// A fan of up to eight triangles, each between the middle of a side and a corner.
void DrawList::AddSector(const SpriteImage& image, const Rect& source, const Affine& toWorld, const Rect& target,
                         Fill fill, Pixel tint) {
    constexpr float kEighth = 0.125f;
    const Rect rect = PieceOf(target, FractionsOf(source, image.bounds));
    const auto vertexAt = [&](Vec2 fraction) {
        return Vertex{toWorld.Point(PointIn(rect, fraction)), tint, UvAt(image.region, fraction)};
    };
    const float sense = fill.method == FillMethod::Clockwise ? 1 : -1;
    for (float turns = 0; turns < fill.amount; turns += kEighth) {
        const Vertex end = vertexAt(ClockPoint(sense * std::min(turns + kEighth, fill.amount)));
        AddWorldQuad(image.region.texture, {vertexAt({0.5f, 0.5f}), vertexAt(ClockPoint(sense * turns)), end, end});
    }
}

inline void DrawList::AddWorldQuad(TextureId texture, const Quad& quad) {
    const Rect bounds = BoundsOf(quad[0].position, quad[1].position, quad[2].position, quad[3].position);
    const Placing placing = PlacingOf(texture, bounds);
    if (placing == Placing::Clipped) return AddClipped(texture, quad);
    if (placing == Placing::Whole) Append(texture, quad);
}

inline DrawList::Placing DrawList::PlacingOf(TextureId texture, const Rect& bounds) const {
    const auto [least, most] = bounds;
    return PlacingOf(texture, Lanes{least.x, least.x, least.y, least.y}, Lanes{most.x, most.x, most.y, most.y});
}

// Two comparisons at a time, of the xs in lane 0 and the ys in lane 2. IsVisible: the clip's least not beyond the
// bounds' most, nor theirs beyond its. Cut, once it is visible: the bounds' least below the clip's, or their most
// beyond.
inline DrawList::Placing DrawList::PlacingOf(TextureId texture, Lanes least, Lanes most) const {
    if (!texture || !InBothAxes((clipLeast_ <= most) & (least <= clipMost_))) return Placing::Hidden;
    if (!isClipping_) return Placing::Whole;
    return InBothAxes((least >= clipLeast_) & (most <= clipMost_)) ? Placing::Whole : Placing::Clipped;
}

void DrawList::AddClipped(TextureId texture, const Quad& quad) {
    Polygon polygon;
    for (const Vertex& corner : quad) polygon.Add(corner);
    for (const int axis : {0, 1}) polygon = Cut(Cut(polygon, axis, clip_.min[axis], 1), axis, clip_.max[axis], -1);
    const auto& corners = polygon.corners;
    for (std::size_t i = 1; i + 1 < polygon.count; i += 2) {
        Append(texture, {corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, polygon.count - 1)]});
    }
}

DrawList::Vertex* DrawList::ExtendApart(TextureId texture, std::uint32_t count) {
    if (runs_.empty() || runs_.back().depth != depth_ || runs_.back().texture != texture || isRunClosed_) {
        runs_.push_back({depth_, texture, vertexCount_, vertexCount_, sequence_});
        isRunClosed_ = false;
    }
    if (vertexCount_ + count > vertexRoom_) {
        vertices_.resize(2 * vertexCount_ + count);
        vertexRoom_ = vertices_.size();
    }
    Vertex* next = &vertices_[vertexCount_];
    runs_.back().endVertex = vertexCount_ += count;
    joinable_ = texture;
    return next;
}

inline Vec2 DrawList::InPixels(Vec2 position) const {
    return {(position.x - view_.min.x) * pixelsPerUnit_, (view_.max.y - position.y) * pixelsPerUnit_};
}

inline void DrawList::Append(TextureId texture, const Quad& quad) {
    Vertex* next = Extend(texture, quad.size());
    for (const Vertex& corner : quad) *next++ = {InPixels(corner.position), corner.color, corner.uv};
}
