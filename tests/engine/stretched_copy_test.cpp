// SPDX-License-Identifier: MIT
// Scaled copies through a kept texture on the software renderer: the same pixels as SDL's
// own scaled copy, inside the output, over its edges, under a clip, tinted and translucent,
// and the same texture state afterwards.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "engine/render/stretched_copy.h"

namespace paw {
namespace {

constexpr int kW = 160, kH = 120;

/// A software renderer drawing into a surface of noise, with a texture of translucent noise.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = nullptr;

    Canvas(unsigned seed, int tw, int th) {
        std::mt19937 random(seed);
        fill(surface, random, 0xFF000000u);
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
        fill(art, random, 0);
        texture = SDL_CreateTextureFromSurface(renderer, art);
        SDL_FreeSurface(art);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    ~Canvas() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static void fill(SDL_Surface* s, std::mt19937& random, std::uint32_t opaque) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) row[x] = std::uint32_t(random()) | opaque;
        }
    }
};

struct Case {
    const char* what;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Rect clip;
    SDL_Color tint;
};

TEST(StretchedCopy, DrawsWhatSdlsOwnScaledCopyDraws) {
    const SDL_Rect whole{0, 0, kW, kH};
    const Case cases[] = {
        {"enlarged inside", {0, 0, 30, 20}, {20.6f, 10.3f, 47.8f, 33.2f}, whole, {255, 255, 255, 255}},
        {"shrunk inside, tinted", {0, 0, 30, 20}, {5, 7, 17.5f, 11.9f}, whole, {200, 120, 40, 255}},
        {"translucent", {0, 0, 30, 20}, {40, 30, 61, 41}, whole, {255, 255, 255, 90}},
        {"part of the texture", {4, 3, 17, 11}, {12, 9, 50, 33}, whole, {255, 255, 255, 255}},
        {"cut by a clip inside", {0, 0, 30, 20}, {30, 20, 70, 50}, {45, 28, 30, 60}, {255, 230, 255, 200}},
        {"over the left and top edges", {0, 0, 30, 20}, {-17.4f, -9.8f, 64, 44}, whole, {255, 255, 255, 255}},
        {"over the right edge, clipped", {0, 0, 30, 20}, {130, 50, 45, 31}, {0, 40, 150, 50}, {90, 255, 255, 180}},
        {"clipped away", {0, 0, 30, 20}, {10, 10, 40, 30}, {100, 80, 20, 20}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas sdl(7, 30, 20), ours(7, 30, 20);
        SDL_RenderSetClipRect(sdl.renderer, &c.clip);
        SDL_SetTextureColorMod(sdl.texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(sdl.texture, c.tint.a);
        SDL_RenderCopyF(sdl.renderer, sdl.texture, &c.src, &c.dst);
        SDL_RenderFlush(sdl.renderer);

        SDL_RenderSetClipRect(ours.renderer, &c.clip);
        SDL_SetTextureColorMod(ours.texture, 11, 22, 33);  // left as it was found
        StretchedCopy stretched(ours.renderer);
        EXPECT_TRUE(stretched.copy(ours.texture, c.src, c.dst, c.tint, c.clip));
        SDL_RenderFlush(ours.renderer);

        for (int y = 0; y < kH; ++y) {
            const void* a = static_cast<std::uint8_t*>(sdl.surface->pixels) + y * sdl.surface->pitch;
            const void* b = static_cast<std::uint8_t*>(ours.surface->pixels) + y * ours.surface->pitch;
            ASSERT_EQ(std::memcmp(a, b, kW * 4), 0) << "row " << y;
        }
        Uint8 r = 0, g = 0, b = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetTextureColorMod(ours.texture, &r, &g, &b);
        SDL_GetTextureBlendMode(ours.texture, &blend);
        EXPECT_EQ(r + g + b, 11 + 22 + 33);
        EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    }
}

TEST(StretchedCopy, LeavesToSdlWhatItCopiesWithoutAStretch) {
    Canvas canvas(3, 30, 20);
    StretchedCopy stretched(canvas.renderer);
    const SDL_Rect clip{0, 0, kW, kH};
    // Cut to whole pixels the size is the texture's own: SDL copies it 1:1.
    EXPECT_FALSE(stretched.copy(canvas.texture, {0, 0, 30, 20}, {3.5f, 4.5f, 30.7f, 20.2f}, {255, 255, 255, 255}, clip));
    // Into another target than the output.
    SDL_Texture* target = SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
    SDL_SetRenderTarget(canvas.renderer, target);
    EXPECT_FALSE(stretched.copy(canvas.texture, {0, 0, 30, 20}, {0, 0, 50, 40}, {255, 255, 255, 255}, clip));
    SDL_SetRenderTarget(canvas.renderer, nullptr);
    SDL_DestroyTexture(target);
    // Larger than two outputs: SDL's own way rather than a scratch that big.
    EXPECT_FALSE(stretched.copy(canvas.texture, {0, 0, 30, 20}, {-200, -200, 600, 500}, {255, 255, 255, 255}, clip));
}

}  // namespace
}  // namespace paw
