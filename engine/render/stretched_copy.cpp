// SPDX-License-Identifier: MIT
#include "engine/render/stretched_copy.h"

#include <algorithm>

#include "engine/render/blend_copy.h"

namespace paw {

bool StretchedCopy::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                         const SDL_Rect& clip, const SDL_Rect* sampled, SDL_Surface* target) {
    if (SDL_GetRenderTarget(renderer_)) return false;
    // The whole pixels SDL takes the draw at: each number cut toward zero.
    const SDL_Rect d{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    if (d.w <= 0 || d.h <= 0 || (d.w == src.w && d.h == src.h)) return false;  // SDL copies these without a stretch
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) return false;
    const SDL_Rect output{0, 0, ow, oh};
    SDL_Rect shown{}, visible{}, cut{};
    if (!SDL_IntersectRect(&clip, &output, &cut) || !SDL_IntersectRect(&d, &cut, &visible)) return true;  // nothing shows
    if (sampled && (!SDL_IntersectRect(sampled, &output, &shown) || !SDL_IntersectRect(&d, &shown, &visible))) return true;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_Texture* into = scratch_.get(BlitStates::stateOf(tint, blend != SDL_BLENDMODE_NONE), d.w, d.h,
                                     std::size_t(ow) * std::size_t(oh));
    if (!into) return false;
    // Within the output SDL stretches only the part the clip keeps (its sampling depends on
    // that cut); a draw over the output's edge is stretched whole, then cut as it is copied.
    const bool inside = d.x >= 0 && d.y >= 0 && d.x + d.w <= ow && d.y + d.h <= oh;
    const SDL_Rect at{0, 0, d.w, d.h};
    const SDL_Rect scratchClip = inside ? SDL_Rect{visible.x - d.x, visible.y - d.y, visible.w, visible.h} : at;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    if (SDL_SetRenderTarget(renderer_, into) != 0) return false;
    SDL_RenderSetClipRect(renderer_, &scratchClip);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, &src, &at);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    // Blended and untinted: the part of the stretch the clip keeps is read back and
    // blended into the output here, several pixels at a time, instead of by SDL's blitter.
    SDL_Rect drawn{};
    const bool ours = target && blend == SDL_BLENDMODE_BLEND && (tint.r & tint.g & tint.b & tint.a) == 255 &&
                      SDL_IntersectRect(&d, &cut, &drawn) && blendCopyMatchesSdl(target);
    if (ours) {
        const SDL_Rect part{drawn.x - d.x, drawn.y - d.y, drawn.w, drawn.h};
        // Room for the whole scratch, which grows in large steps: a stretch growing frame by
        // frame reads back into the same buffer, and it grows only when the scratch does.
        const std::size_t need = std::size_t(drawn.w) * std::size_t(drawn.h);
        if (need > shown_.capacity()) {
            int sw = 0, sh = 0;
            SDL_QueryTexture(into, nullptr, nullptr, &sw, &sh);
            shown_.reserve(std::max(need, std::size_t(sw) * std::size_t(sh)));
        }
        shown_.resize(need);
        const bool read = SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_ARGB8888, shown_.data(), drawn.w * 4) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, &clip);
        if (read && blendCopyInto(target, shown_.data(), drawn.w, {drawn.x, drawn.y}, drawn.w, drawn.h, clip)) return true;
        SDL_SetTextureBlendMode(into, blend);
        SDL_SetTextureColorMod(into, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(into, tint.a);
        SDL_RenderCopy(renderer_, into, &at, &d);
        return true;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetTextureBlendMode(into, blend);
    SDL_SetTextureColorMod(into, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(into, tint.a);
    SDL_RenderCopy(renderer_, into, &at, &d);
    return true;
}

}  // namespace paw
