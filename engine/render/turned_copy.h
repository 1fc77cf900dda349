// SPDX-License-Identifier: MIT
#pragma once
// Turned copies on SDL's software renderer without its per-draw surfaces. SDL turns a
// texture by making a scaled surface and a turned surface for that one draw. Here the
// turn is our own: the texture's pixels are read back once and kept, and each turned copy
// is sampled from them (bilinear, in premultiplied alpha, so edges do not darken) either
// into a kept scratch texture that is then copied 1:1 with the tint and blending, or into
// a texture of its own for a cache to keep. Both give the same pixels for the same turn,
// so which one a draw takes never shows.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/scratch_textures.h"
#include "engine/render/seen_keys.h"

namespace paw {

class TurnedCopy {
public:
    /// One turn: `src` of the texture drawn into a dw x dh rectangle, flipped, then turned
    /// by `angle` degrees clockwise about its centre.
    struct Turn {
        SDL_Rect src{};
        int dw = 1, dh = 1;
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };

    /// `renderer` is not owned and must outlive this object.
    explicit TurnedCopy(SDL_Renderer* renderer);
    TurnedCopy(const TurnedCopy&) = delete;
    TurnedCopy& operator=(const TurnedCopy&) = delete;

    /// The size of a turned copy: the turned rectangle's bounds, a pixel of margin each
    /// side, and the parity of the upright size so both share a centre.
    static SDL_Point sizeOf(const Turn& turn);

    /// A new blending texture (the caller keeps it) holding the turned copy of `texture`,
    /// whose pixels are known by `id` (a texture's id changes when its pixels do); null
    /// when SDL fails.
    SDL_Texture* make(SDL_Texture* texture, std::uint64_t id, const Turn& turn);

    /// Draws the turned copy centred in `at` (of the size sizeOf gives) through the kept
    /// scratch, tinted and blended as the texture's blend mode says. False when nothing
    /// was drawn (the copy is larger than two outputs, or SDL failed).
    bool draw(SDL_Texture* texture, std::uint64_t id, const Turn& turn, const SDL_Rect& at, SDL_Color tint);

    /// True when a turned copy under `key` (a hash of its key) keeps being wanted: in
    /// several frames of the last few seconds; notes that it is wanted now. A turn wanted
    /// once or twice (a star spinning as it shrinks, a card turning in and out again) is
    /// drawn through the scratch; one that keeps coming back (a wobble) is worth keeping.
    bool wantedBefore(std::uint64_t key);

    /// Ends a frame: the pixels of textures not turned for a while are let go.
    void endFrame();

    /// The turn itself: writes the w x h turned copy (ARGB8888) into `out` from the
    /// pixels of the whole texture (`pixels`, tw x th, ARGB8888, tightly packed).
    static void turnInto(const std::uint32_t* pixels, int tw, int th, const Turn& turn, std::uint32_t* out,
                         int outPitchPixels, int w, int h);

private:
    struct Source {
        std::uint64_t id = 0;
        int w = 0, h = 0;
        std::vector<std::uint32_t> pixels;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::vector<Source> sources_;
    std::size_t sourceBytes_ = 0;
    std::uint64_t frame_ = 1;
    ScratchTextures scratch_;  // one per tint kind: see ScratchTextures
    SeenKeys wanted_;  // turns, by a hash of their key

    /// The kept pixels of `texture`, read back the first time; null when SDL fails.
    const Source* source(SDL_Texture* texture, std::uint64_t id);
};

}  // namespace paw
