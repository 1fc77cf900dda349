// SPDX-License-Identifier: MIT
// Translucent shapes drawn as triangles through a kept texture on the software renderer:
// the same pixels as SDL's own blended triangles (the seams it fills twice, the pairs it
// takes for rectangles), whole, cut by a clip and over the output's edge.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/blended_triangles.h"
#include "engine/render/shape_geometry.h"

namespace paw {
namespace {

// Draws each shape's triangles twice over the same noise, with SDL_RenderGeometry and with
// BlendedTriangles::fill, and requires every pixel to be equal, alpha included. The shape
// functions give points around a centre, pixels() turns them into vertices on the output, and each
// Output pairs a surface with the software renderer that draws into it. Clip and blend mode are
// set alike on both renderers.
constexpr int kW = 200, kH = 150;

struct Output {
    // Declared before the renderer, because members are initialised in this order and the renderer
    // needs the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Output() {
        // A fixed seed gives every Output the same background; without it the byte comparison
        // would mean nothing.
        std::mt19937 random(5);
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < kW; ++x) row[x] = std::uint32_t(random()) | 0xF0000000u;  // alpha as blends leave it
        }
    }
    ~Output() {
        // The renderer goes first, as it draws into the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

/// A shape's triangles in whole pixels, as the renderer maps them: centred at `at`, turned.
std::vector<SDL_Vertex> pixels(const std::vector<Vec2>& local, Vec2 at, float degrees, SDL_Color c) {
    const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    std::vector<SDL_Vertex> v;
    // Local y points up and output y down, hence the minus signs: at (100, 75), the point (50, 35)
    // unturned lands on (150, 40), and (50, 0) turned by 90 degrees lands on (100, 25).
    for (Vec2 p : local) v.push_back({{std::round(at.x + p.x * cs - p.y * sn), std::round(at.y - p.x * sn - p.y * cs)}, c, {0, 0}});
    return v;
}

struct Case {
    const char* what;
    std::vector<Vec2> local;
    Vec2 at;
    float degrees;
    SDL_Rect clip;
};

TEST(BlendedTriangles, DrawWhatSdlsOwnBlendedTrianglesDraw) {
    const SDL_Rect whole{0, 0, kW, kH};
    const Vec2 half{50, 35};
    const std::vector<Vec2> roundRect = filledTriangles(shapeOutline(ShapeKind::roundRect, half, 14, 6), half, FillMethod::none, 0, 1);
    const std::vector<Vec2> circle = filledTriangles(shapeOutline(ShapeKind::circle, {40, 40}, 0, 10), {40, 40}, FillMethod::none, 0, 1);
    const Case cases[] = {
        {"a rounded rectangle", roundRect, {100, 75}, 0, whole},
        {"its outline ring", outlineRing(ShapeKind::roundRect, half, 14, 6, 6), {100, 75}, 0, whole},
        {"a turned rounded rectangle", roundRect, {97.3f, 71.6f}, 17, whole},
        {"a circle and its ring, clipped", circle, {60, 60}, 0, {30, 20, 70, 50}},
        {"a ring over the edges", outlineRing(ShapeKind::circle, {40, 40}, 0, 9, 10), {185, 10}, 0, whole},
        {"a pie of a circle", filledTriangles(shapeOutline(ShapeKind::circle, {40, 40}, 0, 10), {40, 40}, FillMethod::radial, 0, 0.63f),
         {100, 80}, 0, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SDL_Vertex> v = pixels(c.local, c.at, c.degrees, {240, 190, 40, 176});
        Output sdl, ours;
        for (Output* o : {&sdl, &ours}) {
            SDL_RenderSetClipRect(o->renderer, &c.clip);
            SDL_SetRenderDrawBlendMode(o->renderer, SDL_BLENDMODE_BLEND);
        }
        // Without an index list, each three vertices in a row make one triangle.
        SDL_RenderGeometry(sdl.renderer, nullptr, v.data(), int(v.size()), nullptr, 0);
        SDL_RenderFlush(sdl.renderer);
        // Declared after `ours`, so it is destroyed while its renderer still exists.
        BlendedTriangles blended(ours.renderer);
        ASSERT_TRUE(blended.fill(v, c.clip, ours.surface));
        // Flushed before the comparison, so that whatever was queued on the renderer is in the
        // surface.
        SDL_RenderFlush(ours.renderer);
        for (int y = 0; y < kH; ++y) {
            // Compares the 800 bytes of a row's pixels and leaves out any padding after them; the
            // first row that differs ends the test.
            ASSERT_EQ(std::memcmp(static_cast<std::uint8_t*>(sdl.surface->pixels) + y * sdl.surface->pitch,
                                  static_cast<std::uint8_t*>(ours.surface->pixels) + y * ours.surface->pitch, kW * 4),
                      0)
                << "row " << y;
        }
    }
}

}  // namespace
}  // namespace paw
