// SPDX-License-Identifier: MIT
#include "engine/render/blit_states.h"

#include "engine/render/copy_as_is.h"

namespace paw {

namespace {
constexpr int kMixedFrames = 3;  // frames in a row drawn in two states before a twin is used
constexpr std::uint64_t kGap = 2;  // frames a run may skip (a frame not drawn) and go on
}  // namespace

bool BlitStates::wantsTwin(std::uint64_t id, int state, std::uint64_t frame) {
    Track& t = tracks_[std::size_t(id * 0x9E3779B97F4A7C15ull >> 54) & (tracks_.size() - 1)];
    if (t.id != id) {
        t = Track{id, state, frame, 0, 0, 0};
        return false;
    }
    (state == t.first ? t.firstAt : t.otherAt) = frame;
    if (t.firstAt == frame && t.otherAt == frame && t.mixedAt != frame) {
        t.mixedRun = t.mixedAt + kGap >= frame ? t.mixedRun + 1 : 1;
        t.mixedAt = frame;
    }
    return state != t.first && t.mixedRun >= kMixedFrames && t.mixedAt + kGap >= frame;
}

SDL_Texture* BlitStates::twinOf(SDL_Renderer* renderer, SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return nullptr;
    SDL_Texture* twin = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!twin) return nullptr;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    const bool copied = copyAsIs(renderer, texture, twin);
    if (!copied) {
        SDL_DestroyTexture(twin);
        return nullptr;
    }
    SDL_SetTextureScaleMode(twin, scale);
    SDL_SetTextureBlendMode(twin, SDL_BLENDMODE_BLEND);
    return twin;
}

}  // namespace paw
