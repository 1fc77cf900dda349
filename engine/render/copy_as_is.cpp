// SPDX-License-Identifier: MIT
#include "engine/render/copy_as_is.h"

namespace paw {

// Draws one texture over the other through the renderer, saving the tint, blend mode, target and
// clip it changes and putting them back even when a step fails.
bool copyAsIs(SDL_Renderer* renderer, SDL_Texture* from, SDL_Texture* into, std::uint32_t* pixels) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(into, nullptr, nullptr, &w, &h) != 0) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    bool done = SDL_SetRenderTarget(renderer, into) == 0;
    if (done && from != into) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_GetTextureBlendMode(from, &blend);
        SDL_GetTextureColorMod(from, &r, &g, &b);
        SDL_GetTextureAlphaMod(from, &a);
        // Unblended and with white modulation, the draw overwrites the target's bytes, alpha
        // included, instead of mixing with them.
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        done = SDL_RenderCopy(renderer, from, nullptr, nullptr) == 0;
        SDL_SetTextureBlendMode(from, blend);
        SDL_SetTextureColorMod(from, r, g, b);
        SDL_SetTextureAlphaMod(from, a);
    }
    // Must run while `into` is still the target, which is what SDL reads; a width of 100 gives
    // rows of 400 bytes.
    if (done && pixels) done = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    // Follows the target switch because SDL sets the clip on the current target.
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    return done;
}

}  // namespace paw
