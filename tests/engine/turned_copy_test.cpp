// SPDX-License-Identifier: MIT
// Turned copies of our own on the software renderer: the turn lands each pixel where a
// quarter turn, a mirror or no turn at all puts it; a turned copy drawn through the kept
// scratch is the same on screen as one made into a texture of its own and copied; and a
// translucent edge does not darken towards the transparent pixels round it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/turned_copy.h"

namespace paw {
namespace {

// Runs the turning code on pixel data whose result can be worked out, then compares pixels. Two
// tests work on plain memory: sizeOf gives the size of the output, the test allocates that many
// pixels, and turnInto fills them. The last test needs real textures and therefore two software
// renderers, each drawing into its own surface. One goes through draw, the other through make and
// an ordinary SDL copy, and the two surfaces must then match exactly.
constexpr int kTw = 6, kTh = 4;

/// Opaque, every pixel different.
std::vector<std::uint32_t> pattern() {
    std::vector<std::uint32_t> p(kTw * kTh);
    // The largest value is 23 * 0x0A0B0C + 0x101010 = 0xF70E24. It stays within 24 bits, so the
    // colour never carries into the alpha byte and no two pixels are equal.
    for (int i = 0; i < kTw * kTh; ++i) p[i] = 0xFF000000u | std::uint32_t(i * 0x0A0B0C + 0x101010);
    return p;
}

// The landing functions take the output's width or height because the turned picture is centred in
// it, with a margin that depends on sizeOf. For the quarter turn, source pixel (0, 0) lands in
// column 3 past the left margin and row 0 past the top one: the top left corner becomes the top
// right.
struct Case {
    const char* what;
    double angle;
    SDL_RendererFlip flip;
    // Where source pixel (x, y) lands in the turned copy, whose size is sizeOf's.
    int (*toX)(int x, int y, int w);
    int (*toY)(int x, int y, int h);
};

TEST(TurnedCopy, EachPixelLandsWhereTheTurnPutsIt) {
    const std::vector<std::uint32_t> source = pattern();
    const Case cases[] = {
        {"no turn", 0, SDL_FLIP_NONE, [](int x, int, int w) { return (w - kTw) / 2 + x; },
         [](int, int y, int h) { return (h - kTh) / 2 + y; }},
        {"mirrored", 0, SDL_FLIP_HORIZONTAL, [](int x, int, int w) { return (w - kTw) / 2 + kTw - 1 - x; },
         [](int, int y, int h) { return (h - kTh) / 2 + y; }},
        {"a quarter turn clockwise", 90, SDL_FLIP_NONE, [](int, int y, int w) { return (w - kTh) / 2 + kTh - 1 - y; },
         [](int x, int, int h) { return (h - kTw) / 2 + x; }},
        {"half a turn", 180, SDL_FLIP_NONE, [](int x, int, int w) { return (w - kTw) / 2 + kTw - 1 - x; },
         [](int, int y, int h) { return (h - kTh) / 2 + kTh - 1 - y; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Source and drawn size are both 6 by 4, so nothing is scaled and each pixel can be
        // compared exactly.
        const TurnedCopy::Turn turn{{0, 0, kTw, kTh}, kTw, kTh, c.angle, c.flip};
        const SDL_Point size = TurnedCopy::sizeOf(turn);
        // The filler is not zero, so the margin check below passes only if turnInto itself writes
        // the transparent pixels.
        std::vector<std::uint32_t> out(std::size_t(size.x * size.y), 0xDEADBEEFu);
        TurnedCopy::turnInto(source.data(), kTw, kTh, turn, out.data(), size.x, size.x, size.y);
        for (int y = 0; y < kTh; ++y) {
            for (int x = 0; x < kTw; ++x) {
                EXPECT_EQ(out[std::size_t(c.toY(x, y, size.y) * size.x + c.toX(x, y, size.x))], source[std::size_t(y * kTw + x)])
                    << "source pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(out[0], 0u) << "the margin is transparent";
    }
}

TEST(TurnedCopy, ATranslucentEdgeKeepsItsColour) {
    // A red pixel beside transparent black ones: sampled between them it stays red.
    const std::uint32_t source[2] = {0xFFFF0000u, 0x00000000u};
    // One source row of two pixels is drawn at 4 by 2, which makes some output pixels fall between
    // the red and the transparent one. Plain averaging of the channels would halve the red along
    // with the alpha; the colour has to be weighted by alpha to stay at 0xFF.
    const TurnedCopy::Turn turn{{0, 0, 2, 1}, 4, 2, 0, SDL_FLIP_NONE};
    const SDL_Point size = TurnedCopy::sizeOf(turn);
    std::vector<std::uint32_t> out(std::size_t(size.x * size.y));
    TurnedCopy::turnInto(source, 2, 1, turn, out.data(), size.x, size.x, size.y);
    bool sawEdge = false;
    for (std::uint32_t p : out) {
        const std::uint32_t a = p >> 24;
        // Fully transparent pixels have no colour to keep and opaque ones are not on the edge.
        if (a == 0 || a == 255) continue;
        sawEdge = true;
        EXPECT_EQ(p & 0x00FFFFFFu, 0x00FF0000u) << std::hex << p;
    }
    // Without this the test would also pass if no translucent pixel had been produced.
    EXPECT_TRUE(sawEdge);
}

TEST(TurnedCopy, TheScratchDrawsWhatAKeptCopyDraws) {
    SDL_Surface* surfaces[2];
    SDL_Renderer* renderers[2];
    for (int i = 0; i < 2; ++i) {
        surfaces[i] = SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surfaces[i], nullptr, 0xFF336699u);
        renderers[i] = SDL_CreateSoftwareRenderer(surfaces[i]);
        ASSERT_TRUE(renderers[i]);
    }
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Alpha grows with x up to 29 * 8 = 232 and green with y up to 19 * 12 = 228, so
            // blending meets many alphas. The pitch is in bytes, hence the division by 4.
            static_cast<std::uint32_t*>(art->pixels)[y * art->pitch / 4 + x] = std::uint32_t((x * 8) << 24 | (y * 12) << 8 | 0xC0);
        }
    }
    const TurnedCopy::Turn turn{{0, 0, 30, 20}, 41, 27, 33.5, SDL_FLIP_HORIZONTAL};
    const SDL_Point size = TurnedCopy::sizeOf(turn);
    const SDL_Rect at{20, 15, size.x, size.y};
    const SDL_Color tint{250, 200, 150, 180};
    {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderers[0], art);
        TurnedCopy turned(renderers[0]);
        ASSERT_TRUE(turned.draw(texture, 1, turn, at, tint));
        turned.endFrame();
        // SDL may hold draw commands back; the flush puts them on the surface before the texture
        // goes away and the pixels are read.
        SDL_RenderFlush(renderers[0]);
        SDL_DestroyTexture(texture);
    }
    {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderers[1], art);
        TurnedCopy turned(renderers[1]);
        SDL_Texture* kept = turned.make(texture, 1, turn);
        ASSERT_TRUE(kept);
        // The kept copy holds the untinted picture, so the tint that draw takes as an argument is
        // set on the texture here.
        SDL_SetTextureColorMod(kept, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(kept, tint.a);
        SDL_RenderCopy(renderers[1], kept, nullptr, &at);
        SDL_RenderFlush(renderers[1]);
        // The texture returned by make belongs to the caller.
        SDL_DestroyTexture(kept);
        SDL_DestroyTexture(texture);
    }
    long differing = 0, changed = 0;
    for (int y = 0; y < 90; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surfaces[0]->pixels) + y * surfaces[0]->pitch);
        const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surfaces[1]->pixels) + y * surfaces[1]->pitch);
        for (int x = 0; x < 120; ++x) differing += a[x] != b[x], changed += a[x] != 0xFF336699u;
    }
    EXPECT_EQ(differing, 0);
    // Guards against two equally empty surfaces, which would also show no difference.
    EXPECT_GT(changed, 500) << "the turned copy was drawn";
    SDL_FreeSurface(art);
    // The renderer goes first, because it draws into the surface and does not own it.
    for (int i = 0; i < 2; ++i) SDL_DestroyRenderer(renderers[i]), SDL_FreeSurface(surfaces[i]);
}

}  // namespace
}  // namespace paw
