// SPDX-License-Identifier: MIT
#pragma once
// Kept scratch textures that a copy is drawn through, one per blit state (BlitStates):
// a scratch drawn with one tint and then another in the same frame would have SDL
// rebuild its blit mapping, with an allocation, at every change. Each grows in steps of
// 64 pixels, at least doubling, and is never larger than two outputs.
#include <SDL.h>

#include <array>
#include <cstddef>

#include "engine/render/blit_states.h"

namespace paw {

class ScratchTextures {
public:
    /// `renderer` is not owned and must outlive this object.
    ScratchTextures(SDL_Renderer* renderer, SDL_TextureAccess access) : renderer_(renderer), access_(access) {}
    ~ScratchTextures();
    ScratchTextures(const ScratchTextures&) = delete;
    ScratchTextures& operator=(const ScratchTextures&) = delete;

    /// The scratch for draws in `state`, at least w x h (ARGB8888); null past two outputs'
    /// pixels or when SDL fails.
    SDL_Texture* get(int state, int w, int h, std::size_t outputPixels);

private:
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    SDL_Renderer* renderer_;
    SDL_TextureAccess access_;
    std::array<Scratch, BlitStates::kStretched> scratches_{};
};

}  // namespace paw
