// SPDX-License-Identifier: MIT
// Translucent rectangles blended into a surface directly: the same picture as
// SDL's own blended fill, only inside the rectangle, the clip and the surface.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/render/blend_fill.h"

namespace paw {
namespace {

// Fills one translucent rectangle twice, with blendFillRect and with SDL's software renderer, and
// compares the results. Both surfaces of a pair start from the same noise, and a second pair made
// from the same seed keeps the picture as it was before the fill. Inside the part that may change,
// the two fills are held against each other; outside it, our surface is held against that
// untouched picture. A last test hands over a 16-bit surface, which must be refused. Surfaces owns
// both its surfaces and frees them.
struct Surfaces {
    SDL_Surface* ours;
    SDL_Surface* sdls;
    ~Surfaces() {
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
};

/// Two copies of the same noise in `format`.
Surfaces noise(Uint32 format, int w, int h, unsigned seed) {
    Surfaces s{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)};
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.ours->pixels) + y * s.ours->pitch);
        // Fills all 32 bits, so the unused byte of a format without alpha holds noise too.
        for (int x = 0; x < w; ++x) row[x] = random();
    }
    // Copied row by row, each surface with its own pitch, since a row may be longer than w * 4
    // bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s.sdls->pixels) + y * s.sdls->pitch,
                    static_cast<std::uint8_t*>(s.ours->pixels) + y * s.ours->pitch, std::size_t(w) * 4);
    return s;
}

/// The largest difference of a colour or alpha byte between the two surfaces
/// (padding bytes mean nothing), and whether any byte outside `inside` changed.
struct Difference {
    int largest = 0;
    bool outsideTouched = false;
};
Difference compare(const SDL_Surface* a, const SDL_Surface* b, const SDL_Surface* original, const SDL_Rect& inside) {
    Difference d;
    const SDL_PixelFormat& f = *a->format;
    const Uint32 used = f.Rmask | f.Gmask | f.Bmask | f.Amask;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
        const auto* ro = static_cast<const std::uint8_t*>(original->pixels) + y * original->pitch;
        for (int x = 0; x < a->w; ++x) {
            const SDL_Point p{x, y};
            for (int byte = 0; byte < 4; ++byte) {
                const int i = x * 4 + byte;
                // Finds the mask bits that belong to this byte in memory. For RGB888 `used` is
                // 0x00FFFFFF, so on a little-endian machine byte 3 gives (used >> 24) & 0xFF = 0
                // and is skipped.
                const bool padding = ((used >> (SDL_BYTEORDER == SDL_LIL_ENDIAN ? byte * 8 : (3 - byte) * 8)) & 0xFF) == 0;
                if (padding) continue;
                // Outside the rectangle only `a` is checked, so the surface under test has to come
                // first.
                if (SDL_PointInRect(&p, &inside)) d.largest = std::max(d.largest, std::abs(int(ra[i]) - int(rb[i])));
                else if (ra[i] != ro[i]) d.outsideTouched = true;
            }
        }
    }
    return d;
}

TEST(BlendFill, MatchesSdlsBlendedFillInsideTheRectClipAndSurfaceOnly) {
    struct Case {
        const char* name;
        Uint32 format;
        SDL_Rect rect, clip;
        SDL_Color color;
    };
    const Case cases[] = {
        {"ARGB, whole surface", SDL_PIXELFORMAT_ARGB8888, {0, 0, 67, 41}, {0, 0, 67, 41}, {27, 42, 51, 102}},
        {"XRGB, odd width", SDL_PIXELFORMAT_RGB888, {3, 5, 37, 20}, {0, 0, 67, 41}, {240, 10, 128, 170}},
        {"ABGR, past the edges", SDL_PIXELFORMAT_ABGR8888, {-10, -4, 100, 30}, {0, 0, 67, 41}, {0, 255, 90, 1}},
        {"ARGB, cut by the clip", SDL_PIXELFORMAT_ARGB8888, {0, 0, 67, 41}, {10, 8, 21, 13}, {255, 255, 255, 254}},
    };
    for (const Case& c : cases) {
        Surfaces s = noise(c.format, 67, 41, 7);
        // The same seed, 7, gives the same noise, so this pair still shows what s.ours held before
        // the fill.
        Surfaces original = noise(c.format, 67, 41, 7);
        ASSERT_TRUE(blendFillRect(s.ours, c.rect, c.clip, c.color)) << c.name;
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.sdls);
        SDL_RenderSetClipRect(r, &c.clip);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(r, &c.rect);
        // SDL queues render commands; the flush makes the fill reach the pixels before they are
        // read.
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
        SDL_Rect inside{}, cut{};
        const SDL_Rect bounds{0, 0, 67, 41};
        SDL_IntersectRect(&c.rect, &c.clip, &cut);
        // What may change is rect, clip and surface together: {-10, -4, 100, 30} on the 67x41
        // surface leaves {0, 0, 67, 26}.
        SDL_IntersectRect(&cut, &bounds, &inside);
        const SDL_Surface* sdlPicture = s.sdls;
        const Difference d = compare(s.ours, sdlPicture, original.ours, inside);
        // One step per byte is allowed, so the two blends may round differently.
        EXPECT_LE(d.largest, 1) << c.name;
        EXPECT_FALSE(d.outsideTouched) << c.name;
        // Where SDL's fill reached, ours did (and nowhere else: compare() above).
        EXPECT_LE(compare(sdlPicture, s.ours, original.ours, inside).largest, 1) << c.name;
    }
}

TEST(BlendFill, ASurfaceItCannotBlendIsLeftAsItIs) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    // A known byte in every row, row padding included, so that a write would show.
    std::memset(s->pixels, 0x5A, std::size_t(s->pitch) * 8);
    EXPECT_FALSE(canBlendFill(s));
    EXPECT_FALSE(blendFillRect(s, {0, 0, 8, 8}, {0, 0, 8, 8}, {255, 0, 0, 128}));
    EXPECT_EQ(static_cast<std::uint8_t*>(s->pixels)[0], 0x5A);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace paw
