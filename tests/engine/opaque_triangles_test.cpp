// SPDX-License-Identifier: MIT
// The renderer draws opaque triangles on the software renderer without blending (SDL
// would blend each through a surface made for it): on an opaque output that is the same
// picture, pairs SDL turns into rectangles included.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace paw {
namespace {

constexpr int kW = 120, kH = 90;

SDL_Surface* drawn(SDL_BlendMode mode, const std::vector<SDL_Vertex>& triangles) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(11);
    for (int y = 0; y < kH; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kW; ++x) row[x] = std::uint32_t(random()) | 0xFF000000u;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    const SDL_Rect clip{5, 3, 100, 80};
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, mode);
    SDL_RenderGeometry(r, nullptr, triangles.data(), int(triangles.size()), nullptr, 0);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    return s;
}

TEST(OpaqueTriangles, LookTheSameWithoutBlending) {
    const SDL_Color c{200, 90, 30, 255};
    const auto v = [&](float x, float y) { return SDL_Vertex{{x, y}, c, {0, 0}}; };
    const std::vector<SDL_Vertex> triangles = {
        v(10, 10), v(60, 12), v(30, 50),                        // a lone triangle
        v(40, 40), v(90, 40), v(90, 70), v(40, 40), v(90, 70), v(40, 70),  // an upright rectangle
        v(95, 5), v(130, 60), v(70, 88),                        // cut by the clip and the edge
    };
    SDL_Surface* blended = drawn(SDL_BLENDMODE_BLEND, triangles);
    SDL_Surface* direct = drawn(SDL_BLENDMODE_NONE, triangles);
    for (int y = 0; y < kH; ++y) {
        ASSERT_EQ(std::memcmp(static_cast<std::uint8_t*>(blended->pixels) + y * blended->pitch,
                              static_cast<std::uint8_t*>(direct->pixels) + y * direct->pitch, kW * 4),
                  0)
            << "row " << y;
    }
    SDL_FreeSurface(blended);
    SDL_FreeSurface(direct);
}

}  // namespace
}  // namespace paw
