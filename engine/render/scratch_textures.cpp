// SPDX-License-Identifier: MIT
#include "engine/render/scratch_textures.h"

#include <algorithm>

namespace paw {

ScratchTextures::~ScratchTextures() {
    for (Scratch& s : scratches_) {
        if (s.texture) SDL_DestroyTexture(s.texture);
    }
}

SDL_Texture* ScratchTextures::get(int state, int w, int h, std::size_t outputPixels) {
    Scratch& s = scratches_[std::size_t(state) % scratches_.size()];
    if (s.texture && s.w >= w && s.h >= h) return s.texture;
    // Grown in large steps (a copy growing in frame by frame would otherwise make a
    // texture every few frames), within the output's pixels where that is enough.
    int nw = std::max(s.w, (w + 63) / 64 * 64), nh = std::max(s.h, (h + 63) / 64 * 64);
    const std::size_t limit = std::max<std::size_t>(outputPixels, 1);
    if (std::size_t(nw) * std::size_t(nh) > 2 * limit) return nullptr;
    // Twice the size where the output's pixels allow, else half as big again.
    for (const int grow : {2, 1}) {
        const int dw = std::max(nw, s.w + s.w * grow / 2), dh = std::max(nh, s.h + s.h * grow / 2);
        if (std::size_t(dw) * std::size_t(dh) <= limit) {
            nw = dw, nh = dh;
            break;
        }
    }
    SDL_Texture* grown = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access_, nw, nh);
    if (!grown) return nullptr;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s = {grown, nw, nh};
    return grown;
}

}  // namespace paw
