/*
 * Checks the quads, batches and drawing order that a DrawList works out, mostly by comparing them
 * with a slower, plainer reckoning of the same thing, often to the bit. A test begins the list
 * with a view and a number of pixels per unit, sets an inherited tint and clip or a depth where it
 * needs them, adds quads and reads the vertices back. Drawing order is read only after End: the
 * pieces give ranges of vertices in that order, and the batches count quads along it. Begin starts
 * a new frame, so one list serves many cases.
 */
#include "engine/render/draw_list.h"

#include <fmt/format.h>

#include <cstring>
#include <functional>
#include <random>

#include <glm/common.hpp>

#include "engine/platform/video.h"
#include "engine/render/sprite_cache.h"
#include "support/scene_test.h"

namespace {

// The tint in its plainest form, which the list's own must match to the byte.
Pixel PlainTint(Color color, Color inherited, Blend blend) {
    // The color channels come out already multiplied by alpha. With white inherited, {1, 0.5,
    // 0.25, 0.5} gives an alpha of 127.5, and so 128, 64 and 32 for the colors.
    const Color mixed = color * inherited;
    const float alpha = std::clamp(mixed.a, 0.0f, 1.0f) * 255;
    const auto channel = [alpha](float value) {
        // Adding 0.5 before the cast rounds to the nearest, as the cast itself drops the fraction.
        // The clamps come first because casting a float that is out of range for a byte is
        // undefined.
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * alpha + 0.5f);
    };
    // For a normal blend the last channel is the rounded alpha, since channel(1) is 1 * alpha. An
    // additive one stores 0 there, while its colors are still scaled by alpha.
    return {channel(mixed.r), channel(mixed.g), channel(mixed.b), channel(blend == Blend::Additive ? 0 : 1)};
}

std::string Describe(Pixel pixel) {
    return fmt::format("{} {} {} {}", pixel.r, pixel.g, pixel.b, pixel.a);
}

// A view of 100 by 100 units, a pixel each.
class DrawListTest : public testing::Test {
protected:
    DrawListTest() { list.Begin({{0, 0}, {100, 100}}, 1); }

    // A unit square with its left edge at `x`.
    void AddSquare(const Atlas::Texture& texture, float x) {
        // The texture's v runs against the world's y: the bottom left corner takes v 1 and the top
        // right one v 0.
        list.AddQuad({texture.Id(), {0, 1}, {1, 0}}, Affine{}, {{x, 0}, {x + 1, 1}}, Pixel{255, 255, 255, 255});
    }

    // A unit square at (number % 100, number / 100).
    void AddNumberedSquare(const Atlas::Texture& texture, int number) {
        // The division is between integers, so number 342 gets the corner (42, 3). The view of 100
        // by 100 has room for 10,000 numbers, and DrawnNumbers reads them back from there.
        const Vec2 corner(number % 100, number / 100);
        list.AddQuad({texture.Id(), {0, 1}, {1, 0}}, Affine{}, {corner, corner + 1.0f}, Pixel{255, 255, 255, 255});
    }

    struct DrawnQuad {
        Rect bounds;
        TextureId texture;
    };
    // In the order in which they are drawn. Fails the test on a batch beyond the pieces' vertices.
    std::vector<DrawnQuad> DrawnQuads() {
        // Batches count quads in drawing order, while vertices lie in the order of adding. Joining
        // the pieces' ranges end to end gives an array in which quad q has its corners at 4 * q to
        // 4 * q + 3.
        std::vector<DrawList::Vertex> inOrder;
        // The names bound here are a piece's first vertex and the one past its last. Within the
        // loop `first` hides the fixture's texture of that name.
        for (const auto& [first, end] : list.Pieces())
            inOrder.insert(inOrder.end(), &list.Vertices()[first], &list.Vertices()[first] + (end - first));
        std::vector<DrawnQuad> drawn;
        for (const DrawList::Batch& batch : list.Batches()) {
            // GoogleTest's ASSERT macros return nothing and so can't be used in a function with a
            // result. The failure is recorded instead, and an empty list returned before anything
            // is read beyond the end.
            if (4 * batch.endQuad > inOrder.size()) {
                ADD_FAILURE() << "a batch beyond the vertices";
                return {};
            }
            for (std::uint32_t quad = batch.firstQuad; quad < batch.endQuad; ++quad) {
                // The bounds start inside out, so that the first corner replaces both ends.
                Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
                for (std::uint32_t corner = 0; corner < 4; ++corner) {
                    const Vec2 position = inOrder[4 * quad + corner].position;
                    bounds = {glm::min(bounds.min, position), glm::max(bounds.max, position)};
                }
                drawn.push_back({bounds, batch.texture});
            }
        }
        return drawn;
    }

    // The squares in the order in which they are drawn, by their left edges, and the textures they are drawn with.
    std::string DrawnSquares() {
        std::vector<std::string> drawn;
        for (const auto& [bounds, texture] : DrawnQuads()) {
            // The text returned matches no expected order, so the comparison in the calling test
            // fails and shows the reason. An exact comparison with 1 will do, as the squares lie
            // at small whole numbers with a pixel to the unit.
            if (bounds.Size().x != 1) return "a quad of more than one square";
            // The letter tells the two textures apart: "4b" is the square with its left edge at 4,
            // drawn with the second one.
            drawn.push_back(fmt::format("{}{}", bounds.min.x, texture == first.Id() ? 'a' : 'b'));
        }
        return fmt::to_string(fmt::join(drawn, " "));
    }

    // The numbers of the squares in the order in which they are drawn, the view being flipped upright.
    std::vector<int> DrawnNumbers() {
        std::vector<int> drawn;
        // Pixels run downwards from the view's top at 100. Square 342 spans 3 to 4 upwards in the
        // world and so 96 to 97 in pixels; 100 - 97 gives back the row 3, and 42 + 100 * 3 the
        // number.
        for (const auto& [bounds, texture] : DrawnQuads())
            drawn.push_back(ToInt(bounds.min.x) + 100 * ToInt(100 - bounds.max.y));
        return drawn;
    }

    // Members are built in this order and destroyed in reverse, so the atlas and the sprites are
    // there for as long as the list that is built on them. The constructor's body, which begins
    // the list, runs after all of them.
    const Video video{Video::Output::Offscreen};
    Atlas atlas;
    SpriteCache sprites{atlas, 1, SpriteCache::Backgrounds::Awaited};
    DrawList list{atlas, sprites};
    const Bitmap dot{1, 1, {Pixel{255, 255, 255, 255}}};
    // Both textures come from the same bitmap, so the tests tell them apart by their ids alone.
    const Atlas::Texture first = atlas.TextureOf(dot);
    const Atlas::Texture second = atlas.TextureOf(dot);
};

TEST_F(DrawListTest, TintsAsThePlainFormulaDoes) {
    // The values lie below, at, within and above the range from 0 to 1, with a negative zero and
    // fractions close to where rounding turns. Four channels of 13 values, four inherited tints
    // and two blends make 13^4 * 4 * 2 = 228,488 comparisons.
    const std::vector<float> channels{-300, -1, -0.25f, -0.0f, 0, 1e-4f, 0.002f, 1.0f / 3, 0.5f, 0.998f, 1, 1.01f, 7};
    const std::vector<Color> inheritedTints{kWhite, {0.5f, 1, 2, 0.7f}, {1, 1, 1, 0}, {-1, 0.3f, 1, 1.5f}};
    int mismatches = 0;
    std::string firstMismatch;
    for (const Color& inherited : inheritedTints) {
        list.SetInherited(inherited, {{0, 0}, {100, 100}});
        for (const float r : channels) {
            for (const float g : channels) {
                for (const float b : channels) {
                    for (const float a : channels) {
                        for (const Blend blend : {Blend::Normal, Blend::Additive}) {
                            const Pixel expected = PlainTint({r, g, b, a}, inherited, blend);
                            const Pixel tint = list.Tint({r, g, b, a}, blend);
                            // The count goes up only when the tints differ, as the second operand
                            // is skipped otherwise. It is compared before it goes up, so only the
                            // first mismatch goes on to be described, and a broken formula gives
                            // one message rather than thousands.
                            if (tint == expected || mismatches++ > 0) continue;
                            firstMismatch = fmt::format("{} {} {} {}: {} in place of {}", r, g, b, a, Describe(tint),
                                                        Describe(expected));
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << firstMismatch;
}

// The corners of a quad, its bounds and its pixels in their plainest form, one point at a time, which the list's own
// must match to the bit. A quad that a clip within the view cuts is cut; one that the clip leaves out adds nothing.
TEST_F(DrawListTest, AddsAQuadAsThePlainFormulaDoes) {
    const Rect view{{-50, -40}, {70, 60}};
    const float pixelsPerUnit = 0.83f;
    const AtlasRegion region{first.Id(), {0.25f, 0.75f}, {0.5f, 0.125f}};
    const Pixel tint{10, 20, 30, 40};
    int whole = 0, cut = 0, hidden = 0;
    for (const Rect& clip : {view, Rect{{-20, -10}, {30, 25}}}) {
        // Under a clip that is the view itself, a quad across the edge is expected whole, with its
        // corners outside the view. Only the narrower clip makes the list cut quads.
        const bool isView = clip.min == view.min && clip.max == view.max;  // which the device cuts
        for (const float degrees : {0.0f, 33.0f, 90.0f, 180.0f, 251.0f}) {
            // The scales include a mirrored one and two that flatten the quad to a line, one of
            // them by a negative zero, whose sign has to come through to the vertices.
            for (const Vec2& scale : {Vec2{1, 1}, Vec2{-1.5f, 0.5f}, Vec2{0, 2}, Vec2{3, -0.0f}}) {
                // The places lie in the middle, by the edges of the view or the narrower clip, and
                // outside. A unit square at (90, 0) and scale 1 spans 89.5 to 90.5, beyond the
                // view's right edge at 70, and counts as hidden.
                for (const Vec2& place : {Vec2{0, 0}, Vec2{-45, 59.5f}, Vec2{69, -39}, Vec2{-19, 24.7f}, Vec2{90, 0}}) {
                    for (const Rect& rect : {Rect{{-0.5f, -0.5f}, {0.5f, 0.5f}}, Rect{{-5, -1.25f}, {7.5f, 3}},
                                             Rect{{0, 0}, {0, 4}}, Rect{{-30, -20}, {-10, 35}}}) {
                        const Affine toWorld = Affine::From(place, degrees, scale);
                        const Vec2 corner = toWorld.Point(rect.min);
                        const Vec2 across = toWorld.xAxis * (rect.max.x - rect.min.x);
                        const Vec2 up = toWorld.yAxis * (rect.max.y - rect.min.y);
                        // The order of these sums matters: floating-point addition isn't
                        // associative, so up + across, or a transform of each corner by itself,
                        // could differ in the last bit and fail the comparison below.
                        const std::array<Vec2, 4> corners{corner, corner + across, corner + across + up, corner + up};
                        const Rect bounds{glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])),
                                          glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]))};
                        const std::array<Vec2, 4> uvs{region.bottomLeft, Vec2{region.topRight.x, region.bottomLeft.y},
                                                      region.topRight, Vec2{region.bottomLeft.x, region.topRight.y}};

                        list.Begin(view, pixelsPerUnit);
                        list.SetInherited(kWhite, clip);
                        list.AddQuad(region, toWorld, rect, tint);
                        const auto vertices = list.Vertices();
                        const std::string where =
                            fmt::format("{} degrees, scale {} {}, at {} {}, rect {} {}", degrees, scale.x, scale.y,
                                        place.x, place.y, rect.min.x, rect.max.y);
                        // What counts is the upright box around the corners, not the turned quad
                        // itself.
                        if (!clip.Overlaps(bounds)) {
                            ++hidden;
                            EXPECT_TRUE(vertices.empty()) << where;
                        } else if (isView || (clip.Contains(bounds.min) && clip.Contains(bounds.max))) {
                            ++whole;
                            ASSERT_EQ(vertices.size(), 4u) << where;
                            for (std::size_t i = 0; i < 4; ++i) {
                                // World y points up and pixel y down, so y is measured from the
                                // view's top. The world's origin lands at (50 * 0.83, 60 * 0.83),
                                // about (41.5, 49.8).
                                const Vec2 pixel{(corners[i].x - view.min.x) * pixelsPerUnit,
                                                 (view.max.y - corners[i].y) * pixelsPerUnit};
                                const DrawList::Vertex& vertex = vertices[i];
                                // Comparing the bytes of the position tells -0.0 from 0.0, which
                                // == takes for equal.
                                EXPECT_TRUE(std::memcmp(&vertex.position, &pixel, sizeof pixel) == 0 &&
                                            vertex.color == tint && vertex.uv == uvs[i])
                                    << where << ", corner " << i;
                            }
                        } else {
                            ++cut;
                            EXPECT_FALSE(vertices.empty()) << where;
                            for (const DrawList::Vertex& vertex : vertices) {
                                // How a cut quad is split into vertices is left open. Its vertices
                                // are taken back to world units and must lie within the clip, give
                                // or take 0.01 for rounding.
                                const Vec2 world{view.min.x + vertex.position.x / pixelsPerUnit,
                                                 view.max.y - vertex.position.y / pixelsPerUnit};
                                EXPECT_TRUE(world.x > clip.min.x - 0.01f && world.x < clip.max.x + 0.01f &&
                                            world.y > clip.min.y - 0.01f && world.y < clip.max.y + 0.01f)
                                    << where;
                            }
                        }
                    }
                }
            }
        }
    }
    // These bounds keep the test from passing with an outcome hardly tried: the loops make 2 * 5 *
    // 4 * 5 * 4 = 800 cases, which have to fall into all three kinds.
    EXPECT_GT(whole, 50);
    EXPECT_GT(cut, 20);
    EXPECT_GT(hidden, 20);
}

// A quad within bounds that the list holds whole is added as it would have been without asking; one that lies in reach
// of the clip's edges, whether it is cut or not, is not held.
TEST_F(DrawListTest, AddsAQuadWithinHeldBoundsAsAnyOther) {
    const Rect clip{{10, 20}, {60, 70}};
    const AtlasRegion region{first.Id(), {0, 1}, {1, 0}};
    const Rect rect{{-0.5f, -0.25f}, {0.5f, 0.75f}};
    int held = 0, notHeld = 0;
    for (const float degrees : {0.0f, 17.0f, 90.0f, 200.0f}) {
        // The places run from outside the clip, over its edges, to its middle. At x 35, y 45 and 0
        // degrees the quad spans 34.25 to 35.75 by 44.8125 to 45.5625, far from any edge.
        for (const float x : {9.0f, 10.9f, 11.4f, 13.0f, 35.0f, 57.6f, 58.3f, 61.0f}) {
            for (const float y : {19.5f, 21.0f, 22.8f, 45.0f, 67.4f, 69.2f}) {
                const Affine toWorld = Affine::From({x, y}, degrees, {1.5f, 0.75f});
                list.Begin({{0, 0}, {100, 100}}, 1);
                list.SetInherited(kWhite, clip);
                // The question depends on the clip, so it comes after SetInherited. AddQuadWithin
                // is for quads whose bounds got a yes here; the others are only counted.
                if (!list.HoldsWhole(toWorld.Bounds(rect))) {
                    ++notHeld;
                    continue;
                }
                ++held;
                // Both ways go into the same list, so the first four vertices come from AddQuad
                // and the next four from AddQuadWithin.
                list.AddQuad(region, toWorld, rect, Pixel{10, 20, 30, 40});
                list.AddQuadWithin(region, toWorld, rect, Pixel{10, 20, 30, 40});
                const auto vertices = list.Vertices();
                ASSERT_EQ(vertices.size(), 8u) << x << " " << y << " " << degrees;
                for (std::size_t i = 0; i < 4; ++i) {
                    const DrawList::Vertex &slow = vertices[i], &fast = vertices[i + 4];
                    EXPECT_TRUE(slow.position == fast.position && slow.color == fast.color && slow.uv == fast.uv)
                        << x << " " << y << " " << degrees << ", corner " << i;
                }
            }
        }
    }
    EXPECT_GT(held, 0);
    EXPECT_GT(notHeld, 0);
}

// Quads added in a row are added as they would have been one by one, through changes of texture and quads without one,
// in batches and runs that others join as before, down to the sign of a zero.
TEST_F(DrawListTest, AddsQuadsWithinInARowAsOneByOne) {
    const Rect clip{{10, 20}, {60, 70}};
    // The textures run first, first, none, first, second, first, so that the row holds a repeat, a
    // gap and changes both ways. The last rectangle has negative zeros among its corners.
    const std::vector<DrawList::RegionInRect> quads{
        {{first.Id(), {0, 1}, {1, 0}}, {{-0.5f, -0.25f}, {0.5f, 0.75f}}},
        {{first.Id(), {0.25f, 0.5f}, {0.75f, 0.125f}}, {{1.0f / 3, 0}, {2.5f, 1.75f}}},
        {{0, {0, 1}, {1, 0}}, {{0, 0}, {1, 1}}},
        {{first.Id(), {0, 1}, {1, 0}}, {{-2, -1}, {-1.25f, 0.5f}}},
        {{second.Id(), {0.1f, 0.9f}, {0.3f, 0.7f}}, {{0, -1}, {3, 0.1f}}},
        {{first.Id(), {0, 1}, {1, 0}}, {{-0.0f, -1}, {0.7f, -0.0f}}},
    };
    // The first transform moves nothing, and its translation is of negative zeros, as adding 0.0
    // to -0.0 would lose the sign. The turned and scaled ones that follow test the arithmetic on
    // ordinary numbers.
    std::vector<Affine> transforms{{{1, 0}, {0, 1}, {-0.0f, -0.0f}}};
    for (const float degrees : {0.0f, 17.0f, 90.0f, 200.0f}) {
        for (const Vec2& scale : {Vec2{1, 1}, Vec2{1.5f, 0.75f}, Vec2{-1, 2}})
            transforms.push_back(Affine::From({35.3f, 44.9f}, degrees, scale));
    }
    DrawList oneByOne{atlas, sprites};
    // The views differ in the sign of their zeros. By the plain formula, a corner at x -0.0 gives
    // -0.0 - 0.0 = -0.0 in the first view, but -0.0 - -0.0 = 0.0 in the second.
    for (const Rect& view : {Rect{{0, 0}, {100, 100}}, Rect{{-0.0f, -100}, {100, -0.0f}}}) {
        for (const Affine& toWorld : transforms) {
            // An empty row must leave the list as though it had never been asked, and a row of
            // three ends on the quad without a texture.
            for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, quads.size()}) {
                for (DrawList* each : {&list, &oneByOne}) {
                    each->Begin(view, 1.7f);
                    each->SetInherited(kWhite, clip);
                    // A quad on the second texture comes before the row and one on the first
                    // texture after it, so that the test sees how the row joins the batches and
                    // runs on both sides of it.
                    each->AddQuad({second.Id(), {0, 1}, {1, 0}}, Affine{}, {{20, 30}, {21, 31}}, Pixel{1, 2, 3, 4});
                }
                const std::span<const DrawList::RegionInRect> row(quads.data(), count);
                list.AddQuadsWithin(row, toWorld, Pixel{10, 20, 30, 40});
                for (const auto& [region, rect] : row)
                    oneByOne.AddQuadWithin(region, toWorld, rect, Pixel{10, 20, 30, 40});
                // Only once both lists have ended are their pieces and batches compared.
                for (DrawList* each : {&list, &oneByOne}) {
                    each->AddQuad({first.Id(), {0, 1}, {1, 0}}, Affine{}, {{40, 30}, {41, 31}}, Pixel{5, 6, 7, 8});
                    each->End();
                }

                const std::string place =
                    fmt::format("axes {} {} {} {}, view from {} {}, {} quads", toWorld.xAxis.x, toWorld.xAxis.y,
                                toWorld.yAxis.x, toWorld.yAxis.y, view.min.x, view.min.y, count);
                const auto fast = list.Vertices(), slow = oneByOne.Vertices();
                ASSERT_EQ(fast.size(), slow.size()) << place;
                for (std::size_t i = 0; i < fast.size(); ++i) {
                    // All bytes of a vertex count here, so a zero of the other sign fails even
                    // though == would let it pass.
                    EXPECT_TRUE(std::memcmp(&fast[i], &slow[i], sizeof(DrawList::Vertex)) == 0)
                        << place << ", vertex " << i;
                }
                // The sizes are asserted before the loop, which reads both lists by the same
                // index.
                ASSERT_EQ(list.Pieces().size(), oneByOne.Pieces().size()) << place;
                for (std::size_t i = 0; i < list.Pieces().size(); ++i) {
                    const DrawList::Piece &a = list.Pieces()[i], &b = oneByOne.Pieces()[i];
                    EXPECT_TRUE(a.firstVertex == b.firstVertex && a.endVertex == b.endVertex)
                        << place << ", piece " << i;
                }
                ASSERT_EQ(list.Batches().size(), oneByOne.Batches().size()) << place;
                for (std::size_t i = 0; i < list.Batches().size(); ++i) {
                    const DrawList::Batch &a = list.Batches()[i], &b = oneByOne.Batches()[i];
                    EXPECT_TRUE(a.texture == b.texture && a.firstQuad == b.firstQuad && a.endQuad == b.endQuad)
                        << place << ", batch " << i;
                }
            }
        }
    }
}

// A ribbon that lies well within the clip is added without asking where each of its quads lies. Under a clip that
// holds its corners only just, every quad is asked about and added whole all the same; and one whose bends pull its
// edges out beyond the clip is cut there, though its middle line and half its width are held.
TEST_F(DrawListTest, AddsARibbonWithinTheClipAsAnyOther) {
    const Color fading{1, 0.5f, 0.25f, 0.5f};
    // Beside a plain ribbon and one with right-angled bends, there are one that doubles back and
    // narrows to nothing, and one with a very short first stretch and a negative width.
    const std::vector<std::vector<StripPoint>> ribbons{
        {{{30, 40}, 6, kWhite}, {{70, 45}, 6, fading}},
        {{{40, 50}, 4, kWhite}, {{50, 60}, 10, fading}, {{60, 50}, 10, kWhite}, {{70, 60}, 4, fading}},
        {{{35, 50}, 12, kWhite}, {{65, 50}, 9, kWhite}, {{36, 51}, 0, fading}, {{36.5f, 51.2f}, 3, kWhite}},
        {{{50, 30}, 7, fading}, {{50, 30.5f}, 7, fading}, {{55, 70}, -7, kWhite}, {{45, 65}, 2, fading}},
    };
    const Rect view{{0, 0}, {100, 100}};
    for (std::size_t r = 0; r < ribbons.size(); ++r) {
        list.Begin(view, 1);
        list.AddStrip({}, ribbons[r], Blend::Additive);
        // The vertices are copied because the same list is begun again below.
        const std::vector<DrawList::Vertex> held(list.Vertices().begin(), list.Vertices().end());
        ASSERT_FALSE(held.empty()) << "ribbon " << r;

        Rect corners{Vec2(1e9f), Vec2(-1e9f)};
        for (const DrawList::Vertex& vertex : held) {
            // With a pixel to the unit and the view's top at 100, only y has to be turned back
            // into world units.
            const Vec2 world{vertex.position.x, 100 - vertex.position.y};
            corners = {glm::min(corners.min, world), glm::max(corners.max, world)};
        }
        list.Begin(view, 1);
        // The clip leaves just 0.01 around the outermost corners. That is too close for the ribbon
        // to be added without asking, yet nothing of it is outside, so the vertices must come out
        // the same.
        list.SetInherited(kWhite, {corners.min - 0.01f, corners.max + 0.01f});
        list.AddStrip({}, ribbons[r], Blend::Additive);
        const auto asked = list.Vertices();
        ASSERT_EQ(asked.size(), held.size()) << "ribbon " << r;
        for (std::size_t i = 0; i < held.size(); ++i) {
            const DrawList::Vertex &a = asked[i], &b = held[i];
            ASSERT_TRUE(a.position == b.position && a.color == b.color && a.uv == b.uv)
                << "ribbon " << r << ", vertex " << i;
        }
    }

    // Its bends of a right angle, where it is 10 wide, pull its edges out to 7.1 from its middle.
    const Rect clip{{33.5f, 43.5f}, {76.5f, 66.5f}};
    // The middle line spans 40 to 70 by 50 to 60, and the clip reaches 6.5 beyond that on every
    // side: more than half the width, 5, but less than the 5 * sqrt(2) of the bends. The outer
    // edge at the bend (50, 60) would reach y 67.07 and is cut at 66.5.
    list.Begin(view, 1);
    list.SetInherited(kWhite, clip);
    list.AddStrip({}, ribbons[1]);
    ASSERT_FALSE(list.Vertices().empty());
    const Rect inClip{clip.min - 0.001f, clip.max + 0.001f};
    for (const DrawList::Vertex& vertex : list.Vertices()) {
        const Vec2 world{vertex.position.x, 100 - vertex.position.y};
        EXPECT_TRUE(inClip.Contains(world)) << world.x << " " << world.y;
    }
}

// The vertices stay where they were added, which puts those of other batches among a batch's own.
TEST_F(DrawListTest, DrawsByDepthThenInTheHierarchysOrderOnWhateverTexture) {
    // SetDepth comes before the squares that it applies to. Its first number is the depth, which
    // decides first; the second is the drawable's place in the hierarchy, which decides between
    // equal depths.
    list.SetDepth(2, 0);
    AddSquare(first, 0);
    list.SetDepth(5, 1);
    AddSquare(second, 1);
    list.SetDepth(1, 2);
    AddSquare(first, 2);
    const DrawList::Mark mark = list.Here();
    list.SetDepth(2, 3);
    AddSquare(first, 3);
    // Whatever was added since the mark goes, so square 3 appears neither in the order nor among
    // the vertices.
    list.TakeBack(mark);
    list.SetDepth(2, 4);
    AddSquare(second, 4);
    AddSquare(second, 5);
    // The drawable with place 3 is drawn after the one with place 4, out of its turn. StartApart
    // comes before it, so that its square can be sorted ahead of 4 and 5 rather than stay behind
    // them.
    list.StartApart();
    list.SetDepth(2, 3);
    AddSquare(first, 6);
    list.End();

    EXPECT_EQ(DrawnSquares(), "2a 0a 6a 4b 5b 1b");
    // Sorted, squares 2, 0 and 6 share the first texture and 4, 5 and 1 the second, so two batches
    // are enough despite the different depths. Six squares of four vertices are left.
    EXPECT_EQ(list.Batches().size(), 2);
    EXPECT_EQ(list.Vertices().size(), 24);
}

// A drawable's quads added again join and order with the others as when they were added one by one, to the byte.
TEST_F(DrawListTest, AddsARecordingAgainAsItsQuadsWereAdded) {
    DrawList::Recording recording;
    const auto drawFrame = [&](bool isAgain) {
        list.Begin({{0, 0}, {100, 100}}, 1);
        list.SetDepth(2, 0);
        AddSquare(first, 0);
        list.SetDepth(2, 1);
        // The mark is taken after SetDepth and before the first square, so the recording holds
        // just what this drawable adds.
        const DrawList::Mark mark = list.Here();
        if (!isAgain) {
            for (const auto& [texture, x] : {std::pair{&first, 1}, {&second, 2}, {&second, 3}, {&first, 4}})
                AddSquare(*texture, static_cast<float>(x));
            // Recording happens in the first frame only. The second one puts AddAgain in the place
            // of the same four squares, with the same depths and neighbors around it.
            list.Record(mark, recording);
        } else {
            EXPECT_TRUE(list.AddAgain(recording));
        }
        list.SetDepth(1, 2);
        AddSquare(second, 5);
        list.SetDepth(2, 3);
        AddSquare(first, 6);
        list.End();
    };
    drawFrame(false);
    // The first frame's vertices, pieces and order are copied, since the second frame is drawn
    // into the same list.
    const std::vector<DrawList::Vertex> vertices(list.Vertices().begin(), list.Vertices().end());
    const auto order = [&] {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pieces;
        for (const auto& [first, end] : list.Pieces()) pieces.emplace_back(first, end);
        return pieces;
    };
    const auto pieces = order();
    const std::string squares = DrawnSquares();
    // The order is checked against a written one first, so that the second frame is compared with
    // a frame known to be right. The recorded squares 1 to 4 change texture twice and have
    // neighbors at the same depth on both sides.
    ASSERT_EQ(squares, "5b 0a 1a 2b 3b 4a 6a");
    drawFrame(true);
    EXPECT_EQ(DrawnSquares(), squares);
    ASSERT_EQ(list.Vertices().size(), vertices.size());
    EXPECT_EQ(std::memcmp(list.Vertices().data(), vertices.data(), vertices.size() * sizeof vertices[0]), 0);
    EXPECT_EQ(order(), pieces);
}

// Anything that the list's quads are worked out from differs, so nothing is added, and the drawable draws anew.
TEST_F(DrawListTest, AddsNoRecordingAgainIntoAListThatDiffers) {
    DrawList::Recording recording;
    const DrawList::Mark mark = list.Here();
    AddSquare(first, 1);
    list.Record(mark, recording);
    // If nothing had been kept, the refusals below would say nothing about the changes.
    ASSERT_TRUE(recording.IsKept());
    // Each change is made after a Begin with the view and scale under which the recording was
    // made. Clearing the atlas comes last, as a new Begin doesn't undo it.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"the view",
         [&] {
             list.Begin({{0, 0}, {100, 101}}, 1);
         }},
        {"the pixels",
         [&] {
             list.Begin({{0, 0}, {100, 100}}, 2);
         }},
        {"the tint",
         [&] {
             list.SetInherited({1, 1, 1, 0.5f}, {{0, 0}, {100, 100}});
         }},
        {"the clip",
         [&] {
             list.SetInherited(kWhite, {{0, 0}, {50, 100}});
         }},
        {"the atlas", [&] { atlas.Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        list.Begin({{0, 0}, {100, 100}}, 1);
        change();
        EXPECT_FALSE(list.AddAgain(recording)) << name;
        EXPECT_TRUE(list.Vertices().empty()) << name;
    }
    recording.Forget();
    list.Begin({{0, 0}, {100, 100}}, 1);
    EXPECT_FALSE(list.AddAgain(recording)) << "forgotten";
}

// Whatever the depths, the runs are drawn as the plainest stable sort orders them: by depth, then by drawable, then in
// the order in which they were added. Some drawables add two quads on two textures, and some are taken back and drawn
// again out of their turn.
TEST_F(DrawListTest, OrdersRunsAsAStableSortByDepthAndDrawable) {
    // The fixed seed makes the generator give the same sequence of numbers in every run.
    std::mt19937_64 random(7);
    const auto any = [&random](std::uint64_t count) { return random() % count; };
    // The depths differ in which of their bytes vary and in how often they repeat. In the last
    // kind, 0x7fffffff + 1 carries into 0x80000000, so neighboring values differ in every bit of
    // the four bytes from bit 24 up.
    const std::vector<std::pair<std::string, std::function<std::uint64_t(int)>>> depthsOf{
        {"one depth", [](int) { return 5; }},
        {"a few taking turns", [](int i) { return std::uint64_t(i % 3 + 13) << 24; }},
        {"rising", [](int i) { return i; }},
        {"falling", [](int i) { return 1000 - i; }},
        {"of every byte", [&](int) { return random(); }},
        {"of few values in many bytes", [&](int) { return any(4) << 56 | (0x7fffffff + any(3)) << 24 | any(3) << 1; }},
    };
    for (const auto& [name, depthOf] : depthsOf) {
        for (const int drawables : {0, 1, 2, 40, 600}) {
            for (const bool someOutOfTurn : {false, true}) {
                struct Square {
                    std::uint64_t depth;
                    std::uint32_t sequence;
                    int number;
                };
                std::vector<Square> squares, again;
                const auto add = [&](std::uint64_t depth, std::uint32_t sequence) {
                    list.SetDepth(depth, sequence);
                    // A drawable with an odd sequence adds two squares, the first on one texture
                    // and the second on the other; an even one adds a single square.
                    for (int k = 0; k <= static_cast<int>(sequence % 2); ++k) {
                        // Squares taken back still count, so no number is used twice. With 600
                        // drawables there are 900 squares, and 129 more when some are drawn again,
                        // all within the 10,000 that the view has room for.
                        const int number = static_cast<int>(squares.size() + again.size());
                        AddNumberedSquare(k == 0 ? first : second, number);
                        squares.push_back({depth, sequence, number});
                    }
                };
                list.Begin({{0, 0}, {100, 100}}, 1);
                for (int i = 0; i < drawables; ++i) {
                    const DrawList::Mark mark = list.Here();
                    add(depthOf(i), i);
                    // With someOutOfTurn, drawables 3, 10, 17 and so on are taken back at once and
                    // kept for the second loop.
                    if (!someOutOfTurn || i % 7 != 3) continue;
                    list.TakeBack(mark);
                    // The expected squares have to follow TakeBack, so those of this drawable move
                    // to `again`, which has two entries for an odd sequence.
                    while (!squares.empty() && squares.back().sequence == static_cast<std::uint32_t>(i)) {
                        again.push_back(squares.back());
                        squares.pop_back();
                    }
                }
                for (std::size_t i = 0; i < again.size();) {
                    list.StartApart();
                    // The reference stays valid through the call, because `add` appends to
                    // `squares` and leaves `again` as it is.
                    const Square& square = again[i];
                    add(square.depth, square.sequence);
                    // The call has added all of the drawable's squares, so both entries of an odd
                    // sequence are passed over together.
                    i += square.sequence % 2 + 1;
                }
                list.End();

                // `squares` holds what is left in the order of adding. A stable sort keeps that
                // order between the two squares of one drawable, which share depth and sequence.
                std::ranges::stable_sort(squares, {}, [](const Square& s) { return std::pair{s.depth, s.sequence}; });
                std::vector<int> expected;
                for (const Square& square : squares) expected.push_back(square.number);
                ASSERT_EQ(DrawnNumbers(), expected)
                    << name << ", " << drawables << " drawables" << (someOutOfTurn ? ", some out of turn" : "");
            }
        }
    }
}

// A sprite with borders of uneven sizes, whole or as groups that the atlas holds without the space around them; and a
// bar with borders at its ends only.
class NineSliceTest : public SceneTest {
protected:
    NineSliceTest() {
        // The group "spot" lies at least 50 in from every side, past the widest border of 37, so
        // only the middle cell holds anything of it. The group "inner" reaches into the borders as
        // well.
        WriteData("art/panel.svg", R"svg(<svg width="117" height="113" viewBox="0 0 117 113" data-slice="31 37 23 11">
            <rect width="117" height="113" fill="#ff0000"/>
            <g id="inner"><rect x="19" y="25" width="76" height="79" fill="#00ff00"/></g>
            <g id="spot"><rect x="50" y="50" width="15" height="11" fill="#0000ff"/></g></svg>)svg");
        WriteData("art/bar.svg", R"svg(<svg width="60" height="14" viewBox="-30 -7 60 14" data-slice="7 0 7 0">
            <rect x="-30" y="-7" width="60" height="14" fill="#ff0000"/></svg>)svg");
    }

    // Each sprite at one size only, which stands in for all of its others.
    const SpriteImage& ImageOf(SpriteRef sprite) {
        // Find gives null for an image that isn't loaded yet, so the loading comes before the last
        // line dereferences its result.
        if (!sprites.Find(*sprite.Source(), 1)) sprites.LoadMissing();
        sprites.AllowStandIns(true);
        return *sprites.Find(*sprite.Source(), 1);
    }

    const Video video{Video::Output::Offscreen};
    Atlas atlas;
    SpriteCache sprites{atlas, 0.5f, SpriteCache::Backgrounds::Awaited};
};

// The nine-slice in its plainest form, a quad for each cell from its own rectangles, which the list's must match to
// the bit.
void AddPlainNineSlice(DrawList& list, const SpriteImage& image, SpriteRef sprite, const Affine& toWorld,
                       const Rect& target, Pixel tint) {
    const SpriteSlice& slice = sprite.Slice();
    const Vec2 size = target.Size(), borders{slice.left + slice.right, slice.top + slice.bottom};
    // Borders that don't fit are shrunk, by one scale for both axes so that they keep their
    // proportions. The bar's borders take 7 + 7 = 14, so a width of 9.6 gives about 0.69. An axis
    // without borders gives 1 and is never divided by.
    const float scale =
        std::min(size.x < borders.x ? size.x / borders.x : 1, size.y < borders.y ? size.y / borders.y : 1);
    const auto linesOf = [&slice](const Rect& rect, float scale) {
        // The lines run from the bottom left up, so the first row of cells is the bottom one. The
        // parameter `scale` hides the one above: the sprite's own lines are taken at 1, the
        // target's at the shrunken scale.
        return std::array<Vec2, 4>{rect.min, rect.min + Vec2{slice.left, slice.bottom} * scale,
                                   rect.max - Vec2{slice.right, slice.top} * scale, rect.max};
    };
    const auto fractionsOf = [](const Rect& rect, const Rect& piece) {
        return Rect{(piece.min - rect.min) / rect.Size(), (piece.max - rect.min) / rect.Size()};
    };
    const auto pieceOf = [](const Rect& rect, const Rect& fractions) {
        return Rect{rect.min + rect.Size() * fractions.min, rect.min + rect.Size() * fractions.max};
    };
    const auto from = linesOf(sprite.Bounds(), 1), to = linesOf(target, scale);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rect source{{from[x].x, from[y].y}, {from[x + 1].x, from[y + 1].y}};
            const Rect cell{{to[x].x, to[y].y}, {to[x + 1].x, to[y + 1].y}};
            // Cells without area add no quad, which leaves the bar, with no borders above and
            // below, a single row.
            if (!(cell.Size().x > 0 && cell.Size().y > 0)) continue;
            // This is the part of the cell that the atlas has pixels for. If it has none, the cell
            // is skipped; if it has some, the quad shrinks by the same fractions. Where a source
            // of 10 to 20 is held from 15 on, a cell of 0 to 40 is filled from 20 to 40.
            const Rect held{glm::max(source.min, image.bounds.min), glm::min(source.max, image.bounds.max)};
            const bool isWhole = held.min == source.min && held.max == source.max;
            if (!isWhole && !(held.Size().x > 0 && held.Size().y > 0)) continue;
            // The region's v may fall from bottom to top, which makes the size negative, and the
            // fractions still land right: from v 1 to v 0, a quarter of the way up is 0.75.
            const Rect uv = pieceOf({image.region.bottomLeft, image.region.topRight}, fractionsOf(image.bounds, held));
            // A cell held whole is passed on as it is, since going through fractions and back
            // could change its last bits.
            list.AddQuad({image.region.texture, uv.min, uv.max}, toWorld,
                         isWhole ? cell : pieceOf(cell, fractionsOf(source, held)), tint);
        }
    }
}

TEST_F(NineSliceTest, AddsTheQuadsOfEachCellAsThePlainFormDoes) {
    DrawList fast{atlas, sprites}, plain{atlas, sprites};
    const Rect view{{-400, -300}, {400, 300}};
    const Color color{0.9f, 0.5f, 0.25f, 0.8f};
    int cases = 0;
    for (const char* name : {"panel", "panel#inner", "panel#spot", "bar"}) {
        const SpriteRef sprite(name);
        const SpriteImage& image = ImageOf(sprite);
        for (const Affine& toWorld : {Affine::From({0, 0}, 0, {1, 1}), Affine::From({13.3f, -7.1f}, 30, {1.5f, 0.75f}),
                                      Affine::From({-20, 4}, 200, {-1, 1.25f})}) {
            for (const Rect& rect : {Rect{{-150, -100}, {155, 130}}, Rect{{-20, -15}, {25, 10}},
                                     Rect{{-100, -2}, {100, 3}}, Rect{{-7, -30}, {9, 60}}}) {
                for (const float amount : {1.0f, 0.6f}) {
                    for (const Rect& clip : {view, Rect{{-60, -40}, {30, 50}}}) {
                        fast.Begin(view, 0.37f);
                        plain.Begin(view, 0.37f);
                        fast.SetInherited(kWhite, clip);
                        plain.SetInherited(kWhite, clip);
                        // The fill amount narrows the rectangle from the right before it is
                        // sliced, rather than cutting a finished nine-slice. At 0.6, the rectangle
                        // from -20 to 25 becomes one from -20 to 7, with its right border whole at
                        // the new end.
                        fast.AddSpriteInRect(sprite, toWorld, rect, color, {FillMethod::LeftToRight, amount});
                        const Rect filled{rect.min, rect.min + rect.Size() * Vec2{amount, 1}};
                        // The tint takes in what the list has inherited, so it is asked for after
                        // SetInherited.
                        AddPlainNineSlice(plain, image, sprite, toWorld, filled, plain.Tint(color));

                        const auto expected = plain.Vertices(), vertices = fast.Vertices();
                        const std::string where = fmt::format("{} at {} x {}, {} filled, clip {}", name, rect.Size().x,
                                                              rect.Size().y, amount, clip.Size().x);
                        ASSERT_EQ(vertices.size(), expected.size()) << where;
                        for (std::size_t i = 0; i < vertices.size(); ++i) {
                            const DrawList::Vertex &a = vertices[i], &b = expected[i];
                            ASSERT_TRUE(a.position == b.position && a.color == b.color && a.uv == b.uv)
                                << where << ", vertex " << i;
                        }
                        // Only cases that drew something count, as two empty lists agree
                        // trivially. There are 4 * 3 * 4 * 2 * 2 = 192 in all, of which more than
                        // 150 must draw.
                        cases += !vertices.empty();
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 150);
}

}  // namespace
