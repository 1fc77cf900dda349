// SPDX-License-Identifier: MIT
#pragma once
// Scaled copies on SDL's software renderer without its per-draw surface. SDL stretches a
// blended or tinted copy by making a surface for that one draw, stretching into it and
// blending it onto the output. This takes the same two steps through a texture it keeps:
// the stretch alone (no blending, no tint) into the scratch, then a 1:1 copy of it with
// the tint and blending. Both steps are SDL's own, on the same rectangles, so the pixels
// are the same as SDL_RenderCopyF's.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/scratch_textures.h"

namespace paw {

class StretchedCopy {
public:
    /// `renderer` is not owned and must outlive this object.
    explicit StretchedCopy(SDL_Renderer* renderer) : renderer_(renderer), scratch_(renderer, SDL_TEXTUREACCESS_TARGET) {}
    StretchedCopy(const StretchedCopy&) = delete;
    StretchedCopy& operator=(const StretchedCopy&) = delete;

    /// Draws `src` of `texture` into `dst` with the tint as SDL_RenderCopyF would, on a
    /// software renderer drawing into its output (not a target texture) whose clip
    /// rectangle is `clip`. False when nothing was done and the copy is left to SDL: a copy
    /// SDL makes without a stretch, another target set, or a stretch larger than two outputs.
    /// With `sampled`, the stretch is the one SDL makes under that clip, and its result is
    /// then cut to `clip` (a frame drawn in pieces: each piece looks like the whole frame).
    /// With `target`, the surface the renderer draws into, an untinted blended copy is
    /// blended into it by blendCopy (blend_copy.h) where that writes what SDL would.
    bool copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint, const SDL_Rect& clip,
              const SDL_Rect* sampled = nullptr, SDL_Surface* target = nullptr);

private:
    SDL_Renderer* renderer_;
    ScratchTextures scratch_;  // one per tint kind, so each is blended one way (blit_states.h)
    std::vector<std::uint32_t> shown_;  // the stretch's part that shows, read back to be blended
};

}  // namespace paw
