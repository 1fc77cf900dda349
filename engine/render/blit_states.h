// SPDX-License-Identifier: MIT
#pragma once
// Which textures are drawn in more than one blit state in the same frames. SDL's software
// renderer keeps one blit mapping per texture and rebuilds it (with a small allocation)
// whenever the texture is blitted in another state than the last: colour modulated or
// not, alpha modulated or not, blended or copied. A texture drawn both ways in every frame
// (a card drawn plain beside its dimmed copies) would rebuild it twice a frame; such a
// texture's draws in its other states go to a twin with the same pixels instead, which is
// only ever drawn in one state.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace paw {

class BlitStates {
public:
    /// The state SDL keys its mapping on, for a draw with this tint and blend mode. A
    /// stretch (StretchedCopy) blits into a scratch kept for its tint's state, not into the
    /// output: kStretched plus that state.
    static constexpr int kStretched = 8;
    static int stateOf(SDL_Color tint, bool blended) {
        return ((tint.r & tint.g & tint.b) != 255 ? 1 : 0) | (tint.a != 255 ? 2 : 0) | (blended ? 0 : 4);
    }

    /// Notes that the texture named `id` (TextureCache::Entry::id) is drawn in `state` in
    /// frame `frame` (counted from 1), and tells whether this draw should go to its twin
    /// for that state: the texture keeps being drawn in more than one state a frame and
    /// `state` is not the one it was first drawn in.
    bool wantsTwin(std::uint64_t id, int state, std::uint64_t frame);

    /// A new blending texture on `renderer` with the pixels, size, format and scale mode of
    /// `texture`; null when SDL fails. The renderer's target and clip are left as found.
    static SDL_Texture* twinOf(SDL_Renderer* renderer, SDL_Texture* texture);

private:
    struct Track {
        std::uint64_t id = 0;
        int first = 0;                       // the state the texture itself keeps
        std::uint64_t firstAt = 0, otherAt = 0;  // the last frames drawn in it and in another
        std::uint64_t mixedAt = 0;           // the last frame drawn in both
        int mixedRun = 0;                    // frames in a row (give or take one) drawn in both
    };
    std::vector<Track> tracks_ = std::vector<Track>(1024);
};

}  // namespace paw
