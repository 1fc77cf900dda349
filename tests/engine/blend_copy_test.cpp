// SPDX-License-Identifier: MIT
// 1:1 copies made by our own copy, blended and not: the same pixels as SDL's software
// renderer writes for the same copy, cut by a clip and by the surface's edges.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/blend_copy.h"

namespace paw {
namespace {

struct Case {
    const char* name;
    Uint32 format;  // the output's
    SDL_Rect copy;  // where the copy lands (its size the source's)
    SDL_Rect clip;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
};

TEST(BlendCopy, BlendedOrNotWritesWhatSdlsSoftwareRendererWritesForTheSameCopy) {
    constexpr int kW = 97, kH = 61;
    const Case cases[] = {
        {"inside, uncut", SDL_PIXELFORMAT_ARGB8888, {5, 7, 43, 29}, {0, 0, kW, kH}},
        {"the window's format", SDL_PIXELFORMAT_RGB888, {5, 7, 43, 29}, {0, 0, kW, kH}},
        {"cut by a clip", SDL_PIXELFORMAT_RGB888, {3, 2, 70, 50}, {10, 11, 31, 17}},
        {"over the surface's edges", SDL_PIXELFORMAT_ARGB8888, {-9, 40, 120, 33}, {0, 0, kW, kH}},
        {"clip and edge", SDL_PIXELFORMAT_RGB888, {60, -5, 50, 30}, {50, 0, 47, 20}},
        {"unblended, the window's format", SDL_PIXELFORMAT_RGB888, {3, 2, 70, 50}, {10, 11, 31, 17}, SDL_BLENDMODE_NONE},
        {"unblended, with alpha", SDL_PIXELFORMAT_ARGB8888, {-9, 40, 120, 33}, {0, 0, kW, kH}, SDL_BLENDMODE_NONE},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A source of runs: transparent, opaque and every alpha between, as art has.
        std::vector<std::uint32_t> src(std::size_t(c.copy.w) * std::size_t(c.copy.h));
        for (std::size_t i = 0; i < src.size(); ++i) {
            const std::uint32_t kind = (i / 7) % 4;
            const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() & 255;
            src[i] = a << 24 | (random() & 0xFFFFFF);
        }
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, c.format);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, c.format);
        ASSERT_TRUE(sdl && ours);
        for (int y = 0; y < kH; ++y) {
            auto* a = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(sdl->pixels) + y * sdl->pitch);
            auto* b = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(ours->pixels) + y * ours->pitch);
            for (int x = 0; x < kW; ++x) a[x] = b[x] = random();
        }
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, c.copy.w, c.copy.h);
        ASSERT_EQ(SDL_UpdateTexture(t, nullptr, src.data(), c.copy.w * 4), 0);
        SDL_SetTextureBlendMode(t, c.mode);
        SDL_RenderSetClipRect(renderer, &c.clip);
        SDL_RenderCopy(renderer, t, nullptr, &c.copy);
        SDL_RenderFlush(renderer);

        const bool blend = c.mode == SDL_BLENDMODE_BLEND;
        const bool matches = blend ? blendCopyMatchesSdl(ours) : opaqueCopyOf(ours).known;
        const bool copied = blend ? blendCopyInto(ours, src.data(), c.copy.w, {c.copy.x, c.copy.y}, c.copy.w, c.copy.h, c.clip)
                                  : opaqueCopyInto(ours, src.data(), c.copy.w, {c.copy.x, c.copy.y}, c.copy.w, c.copy.h, c.clip);
        EXPECT_EQ(copied, matches);
        if (matches) {
            long differing = 0;
            for (int y = 0; y < kH; ++y) {
                const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(sdl->pixels) + y * sdl->pitch);
                const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(ours->pixels) + y * ours->pitch);
                for (int x = 0; x < kW; ++x) differing += a[x] != b[x];
            }
            EXPECT_EQ(differing, 0);
        }
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(ours);
    }
}

TEST(BlendCopy, StandsInForSdlOnTheFormatsWindowsUseHere) {
    // On x86-64 SDL blends these one pixel at a time with the same arithmetic; were the
    // probe to find otherwise, every copy would go back to SDL (slower, not wrong).
#if defined(__x86_64__)
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format);
        EXPECT_TRUE(blendCopyMatchesSdl(s)) << SDL_GetPixelFormatName(format);
        EXPECT_TRUE(opaqueCopyOf(s).known) << SDL_GetPixelFormatName(format);
        SDL_FreeSurface(s);
    }
#else
    GTEST_SKIP() << "the probe decides per machine";
#endif
}

}  // namespace
}  // namespace paw
