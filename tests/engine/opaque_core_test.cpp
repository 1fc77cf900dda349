// SPDX-License-Identifier: MIT
// The opaque core of a picture: every pixel inside it opaque, and as large as the
// picture's shape allows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "engine/render/opaque_core.h"

namespace paw {
namespace {

/// A w x h ARGB surface, opaque where `opaque(x, y)` says.
template <class Opaque>
SDL_Surface* picture(int w, int h, Opaque opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = opaque(x, y) ? 0xFF336699u : 0x80336699u;
    }
    return s;
}

bool allOpaque(SDL_Surface* s, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = r.x; x < r.x + r.w; ++x) {
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return true;
}

TEST(OpaqueCore, IsOpaqueThroughoutAndAsLargeAsTheShapeAllows) {
    struct Case {
        const char* name;
        bool (*opaque)(int, int);
        int minArea, maxArea;  // of the 60 x 40 picture's core
    };
    const Case cases[] = {
        {"opaque everywhere", [](int, int) { return true; }, 2400, 2400},
        {"a translucent centre", [](int x, int y) { return !(x == 30 && y == 20); }, 0, 0},
        {"a translucent frame two pixels wide", [](int x, int y) { return x >= 2 && x < 58 && y >= 2 && y < 38; }, 56 * 36, 56 * 36},
        // A rounded card: the corners cut off; the core is the card less some of its corners.
        {"cut corners", [](int x, int y) { return std::min(x, 59 - x) + std::min(y, 39 - y) >= 6; }, 50 * 30, 60 * 40},
        {"a translucent stripe off centre", [](int x, int) { return x != 10; }, 49 * 40, 49 * 40},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = picture(60, 40, c.opaque);
        const SDL_Rect core = opaqueCore(s);
        const int area = core.w * core.h;
        EXPECT_TRUE(area == 0 || allOpaque(s, core)) << c.name;
        EXPECT_GE(area, c.minArea) << c.name;
        EXPECT_LE(area, c.maxArea) << c.name;
        SDL_FreeSurface(s);
    }
    // A picture without alpha hides everything under it.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_RGB888);
    const SDL_Rect core = opaqueCore(rgb);
    EXPECT_EQ(core.w * core.h, 48);
    SDL_FreeSurface(rgb);
}

}  // namespace
}  // namespace paw
