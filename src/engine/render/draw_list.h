#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"

// The way a partly shown picture grows. The round ones start at twelve o'clock.
NAMED_ENUM(FillMethod, LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, CounterClockwise);

struct Fill {
    FillMethod method = FillMethod::LeftToRight;
    float amount = 1;
};

// A point on the middle line of a ribbon, in the world.
struct StripPoint {
    Vec2 position;
    float width = 1;
    Color color;
};

// The triangles of one frame. It culls, clips, tints and sorts whatever is added; `toWorld` maps the given places into
// the world.
class DrawList {
public:
    DrawList(Atlas& atlas, SpriteCache& sprites) : atlas_(atlas), sprites_(sprites) {}

    // At its own size, around its origin.
    void AddSprite(SpriteRef sprite, const Affine& toWorld, Color color, Blend blend = Blend::Normal);
    // Stretched over the rectangle, as a nine-slice if it is one. An empty sprite is a plain rectangle.
    void AddSpriteInRect(SpriteRef sprite, const Affine& toWorld, const Rect& rect, Color color, Fill fill = {},
                         Blend blend = Blend::Normal);
    void AddQuad(const AtlasRegion& region, const Affine& toWorld, const Rect& rect, Color color,
                 Blend blend = Blend::Normal);
    // With a colour from `Tint`, for a drawable that adds many quads of one colour.
    void AddQuad(const AtlasRegion& region, const Affine& toWorld, const Rect& rect, Pixel tint) {
        AddRect(region, toWorld, rect, tint);
    }
    // Whether a quad anywhere within these bounds is added whole, neither cut nor left out, with a pixel to spare
    // for rounding. A drawable whose quads all lie within them may add them with `AddQuadWithin`.
    bool HoldsWhole(const Rect& worldBounds) const;
    // As `AddQuad`, for a quad that lies within bounds that `HoldsWhole`: without asking where it lies.
    void AddQuadWithin(const AtlasRegion& region, const Affine& toWorld, const Rect& rect, Pixel tint);
    struct RegionInRect {
        AtlasRegion region;
        Rect rect;
    };
    // As `AddQuadWithin` for each in turn, all of one tint: the glyphs of a text, which come by the dozen.
    void AddQuadsWithin(std::span<const RegionInRect> quads, const Affine& toWorld, Pixel tint);
    // The colour as it is drawn: with the inherited tint, premultiplied, and without alpha when it is added.
    Pixel Tint(Color color, Blend blend = Blend::Normal) const;
    // The sprite is stretched along the ribbon, its left edge at the first point. An empty one is a smooth-edged line.
    void AddStrip(SpriteRef sprite, std::span<const StripPoint> points, Blend blend = Blend::Normal);

    // For skipping work on what cannot be seen.
    bool IsVisible(const Rect& worldBounds) const { return clip_.Overlaps(worldBounds); }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The nearest corner of a screen pixel: a bitmap that is placed there at its own size stays crisp.
    Vec2 SnapToPixel(Vec2 worldPoint) const;
    Atlas& GetAtlas() const { return atlas_; }
    SpriteCache& Sprites() const { return sprites_; }
    // The scale a sprite drawn with `toWorld` is rasterised for. A sprite that is pulled long is not worth a bitmap
    // that is far too thick.
    static float DetailScale(const Affine& toWorld, Vec2 stretch = {1, 1});

    // --- The renderer's side
    struct Vertex {
        Vec2 position;  // pixels from the top left of the view
        Pixel color;
        Vec2 uv;
    };
    // Vertices that are drawn in a row, from where they were added.
    struct Piece {
        std::uint32_t firstVertex;
        std::uint32_t endVertex;
    };
    // Quads that share a texture, as two triangles each: vertices 0 1 2 and 0 2 3 of every four. They are counted in
    // the order in which the quads are drawn, that of the pieces one after another.
    struct Batch {
        TextureId texture;
        std::uint32_t firstQuad;
        std::uint32_t endQuad;
    };

    // What a frame's drawing met, for measuring: the objects that the walk looked at, and the particle systems that
    // added quads with their particles.
    struct Census {
        int visits = 0;
        int particleSystems = 0;
        int particles = 0;
    };
    Census census;

    void Begin(const Rect& view, float pixelsPerUnit);
    void SetInherited(const Color& tint, const Rect& clip);
    // Of what is added next. Higher is in front, and among equals, the one that comes later in the hierarchy: the
    // drawable's number in the order of the walk.
    void SetDepth(std::uint64_t depth, std::uint32_t sequence) {
        depth_ = depth;
        sequence_ = sequence;
        joinable_ = !runs_.empty() && runs_.back().depth == depth && !isRunClosed_ ? runs_.back().texture : 0;
    }
    // What has been added so far, so that a drawable which met a picture that is not loaded yet can be taken back
    // and drawn again once it has been.
    struct Mark {
        std::size_t runs;
        std::uint32_t vertices;
        int gaps;
        int unsteady;
    };
    Mark Here() const { return {runs_.size(), vertexCount_, sprites_.Gaps(), sprites_.Unsteady()}; }
    bool HasMetGapsSince(const Mark& mark) const { return sprites_.Gaps() > mark.gaps; }
    void TakeBack(const Mark& mark);
    // What a drawable added, kept for a later frame in which it would add the same: one whose own inputs are as they
    // were, drawn into a list of the same view, inherited tint and clip, from an atlas of the same generation. It is
    // not kept if it met a picture whose answer from the sprites may change meanwhile.
    class Recording {
    public:
        bool IsKept() const { return conditions_.generation != 0; }
        void Forget() { conditions_.generation = 0; }

    private:
        friend class DrawList;
        // Compared bit for bit, as SetInherited compares.
        struct Conditions {
            Rect view, clip;
            Color tint;
            float pixelsPerUnit = 0;
            int generation = 0;  // of the atlas; 0 while nothing is kept
        };
        struct Piece {
            TextureId texture;
            std::uint32_t vertices;
        };
        Conditions conditions_;
        std::vector<Vertex> vertices_;
        std::vector<Piece> pieces_;  // in the order added, each of one texture
    };
    // Keeps what has been added since the mark.
    void Record(const Mark& since, Recording& recording) const;
    // Adds what was recorded as it was added then, and says so; or adds nothing when the list differs from then.
    bool AddAgain(const Recording& recording);
    // What is added next joins none of what came before, for a drawable that is drawn out of its turn.
    void StartApart() {
        isRunClosed_ = true;
        joinable_ = 0;
    }
    // Orders the quads from back to front, and in batches. The vertices stay where they were added: the pieces say
    // in which order they are drawn, and the submit copies them in that order.
    void End();
    std::span<const Vertex> Vertices() const { return {vertices_.data(), vertexCount_}; }
    const std::vector<Piece>& Pieces() const { return piecesInOrder_; }
    const std::vector<Batch>& Batches() const { return batches_; }

private:
    using Quad = std::array<Vertex, 4>;

    // Quads that were added in a row, at one depth and with one texture.
    struct Run {
        std::uint64_t depth;
        TextureId texture;
        std::uint32_t firstVertex;
        std::uint32_t endVertex;
        std::uint32_t sequence;  // of the drawable that began it
    };
    // The runs of one depth, chained by `nextRun_` in the order in which they came.
    struct DepthGroup {
        std::uint64_t depth;
        std::uint32_t firstRun;
        std::uint32_t lastRun;
    };

    Recording::Conditions ConditionsNow() const {
        return {.view = view_,
                .clip = clip_,
                .tint = inherited_,
                .pixelsPerUnit = pixelsPerUnit_,
                .generation = atlas_.Generation()};
    }
    // SetInherited, whatever was inherited before.
    void TakeInherited(const Color& tint, const Rect& clip);
    // Fills `order_`.
    void OrderRuns();
    void GroupRunsByDepth();
    void OrderGroup(const DepthGroup& group);

    void AddNineSlice(const SpriteImage& image, SpriteRef sprite, const Affine& toWorld, const Rect& target,
                      Pixel tint);
    // One of a nine-slice's columns (x: a = 0) or rows (y: a = 1), with what the cells in it share.
    struct SliceSpan {
        int index;     // from the left or the bottom
        bool isWhole;  // held whole by the image
        float uvMin, uvMax;
        Vec2 start, extent;  // `axis` times where it begins on the target and how long it is
    };
    // Those with room on the target, and how many.
    static int ShownSpans(const SpriteImage& image, const std::array<Vec2, 4>& from, const std::array<Vec2, 4>& to,
                          Vec2 axis, int a, std::array<SliceSpan, 3>& spans);
    void AddPatch(const SpriteImage& image, const Rect& source, const Affine& toWorld, const Rect& target, Pixel tint);
    void AddRect(const AtlasRegion& region, const Affine& toWorld, const Rect& rect, Pixel tint);
    // Four floats, in one register where the processor has them.
    using Lanes = float __attribute__((vector_size(16)));
    // A rectangle in the world, which may be turned or sheared, as the corner of its first vertex twice, and its sides
    // from there along the rectangle's width and its height.
    struct Sides {
        Lanes cornerTwice, acrossUp;
    };
    static Sides SidesOf(const Affine& toWorld, const Rect& rect);
    // The four corners in the order of the vertices, two to a register.
    struct CornerLanes {
        Lanes cornerRight, farTop;
    };
    static CornerLanes CornersOf(const Sides& sides);
    // Cut by the clip and left out as it needs, unless it is known to lie within the bounds that `HoldsWhole`.
    enum class Within { Unknown, Known };
    template <Within within>
    [[gnu::always_inline]] void AddSides(const AtlasRegion& region, const Sides& sides, Pixel tint);
    // Writes the quad's four vertices there, in pixels.
    [[gnu::always_inline]] void Put(Vertex* next, const AtlasRegion& region, Lanes cornerRight, Lanes farTop,
                                    Pixel tint) const;
    void AddSector(const SpriteImage& image, const Rect& source, const Affine& toWorld, const Rect& target, Fill fill,
                   Pixel tint);
    // These take positions in the world.
    void AddWorldQuad(TextureId texture, const Quad& quad);
    // Whether a quad with these bounds is left out, cut by the clip, or added as it is.
    enum class Placing { Hidden, Clipped, Whole };
    Placing PlacingOf(TextureId texture, const Rect& bounds) const;
    // With the least x and y of the bounds in lanes 0 and 2 of `least`, and their most in those of `most`.
    Placing PlacingOf(TextureId texture, Lanes least, Lanes most) const;
    void AddClipped(TextureId texture, const Quad& quad);
    void Append(TextureId texture, const Quad& quad);
    // Room for so many more vertices of the current run. Most quads join the one before, and the rest begin a run.
    Vertex* Extend(TextureId texture, std::uint32_t count) {
        if (!texture || texture != joinable_ || vertexCount_ + count > vertexRoom_) return ExtendApart(texture, count);
        Vertex* next = &vertices_[vertexCount_];
        runs_.back().endVertex = vertexCount_ += count;
        return next;
    }
    Vertex* ExtendApart(TextureId texture, std::uint32_t count);
    Vec2 InPixels(Vec2 worldPosition) const;

    // From one point of a ribbon to the next.
    struct StripPiece {
        Vec2 direction;
        float length;
    };
    struct StripMeasures {
        float length;  // along the middle
        float widest;
        Rect reach;  // of the edges at most
    };
    // Fills pieces_ with the ribbon's pieces.
    StripMeasures MeasureStrip(std::span<const StripPoint> points);

    Atlas& atlas_;
    SpriteCache& sprites_;
    std::vector<Vertex> vertices_;  // only grows; the first vertexCount_ are in use
    std::uint32_t vertexCount_ = 0;
    std::uint32_t vertexRoom_ = 0;  // the size of vertices_, kept apart as the quickest to compare with
    std::vector<Run> runs_;
    std::vector<std::uint32_t> order_;  // of the runs, as they are drawn
    std::vector<DepthGroup> groups_;
    std::vector<std::uint32_t> groupAt_;  // the groups by depth, in a table of twice as many slots as runs or more
    std::vector<std::uint32_t> nextRun_;  // of the same depth
    std::vector<Piece> piecesInOrder_;
    std::vector<Batch> batches_;
    std::vector<StripPiece> pieces_;  // of the ribbon being added
    Rect view_;
    float pixelsPerUnit_ = 1;
    std::uint64_t depth_ = 0;
    std::uint32_t sequence_ = 0;
    bool isRunClosed_ = false;  // after a drawable was taken back: those after it may not join those before it
    TextureId joinable_ = 0;    // the last run's, while what is added at this depth may join it
    Color inherited_;
    Rect clip_;
    Lanes clipLeast_{}, clipMost_{};               // its xs and ys, each twice
    bool isClipping_ = false;                      // by more than the edges of the view
    Lanes viewLeft_{}, viewTop_{}, pixelScale_{};  // in every lane
};

// `DrawList::Tint` for one drawable's colours one after another, worked out again only when the colour changes: most
// texts are of one colour, or of a few in a row.
class RepeatedTint {
public:
    explicit RepeatedTint(const DrawList& list, Blend blend = Blend::Normal) : list_(list), blend_(blend) {}

    Pixel operator()(const Color& color) {
        if (!hasColor_ || color != color_) {
            color_ = color;
            tint_ = list_.Tint(color, blend_);
            hasColor_ = true;
        }
        return tint_;
    }

private:
    const DrawList& list_;
    Blend blend_;
    bool hasColor_ = false;
    Color color_;
    Pixel tint_;
};
