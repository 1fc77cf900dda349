// SPDX-License-Identifier: MIT
#include "engine/render/opaque_core.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace paw {

SDL_Rect opaqueCore(SDL_Surface* s) {
    if (!s || !s->format || s->w <= 0 || s->h <= 0) return {};
    if (s->format->Amask == 0) return {0, 0, s->w, s->h};
    if (s->format->BytesPerPixel != 4) return {};
    const Uint32 alpha = s->format->Amask;
    const bool lock = SDL_MUSTLOCK(s);
    if (lock && SDL_LockSurface(s) != 0) return {};
    const auto row = [s](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
    };
    const auto opaque = [alpha](Uint32 p) { return (p & alpha) == alpha; };
    const int cx = s->w / 2, cy = s->h / 2;
    SDL_Rect best{};
    if (opaque(row(cy)[cx])) {
        // The rows whose centre pixel is opaque, around the centre row, and in each the
        // opaque run through the centre column.
        int top = cy, bottom = cy;
        while (top > 0 && opaque(row(top - 1)[cx])) --top;
        while (bottom + 1 < s->h && opaque(row(bottom + 1)[cx])) ++bottom;
        // Kept from call to call: a frame that makes a texture allocates no more for this.
        thread_local std::vector<int> left, right;
        left.resize(std::size_t(bottom - top + 1)), right.resize(left.size());
        for (int y = top; y <= bottom; ++y) {
            const Uint32* p = row(y);
            int l = cx, r = cx + 1;
            while (l > 0 && opaque(p[l - 1])) --l;
            while (r < s->w && opaque(p[r])) ++r;
            left[std::size_t(y - top)] = l, right[std::size_t(y - top)] = r;
        }
        // The widest-by-tallest stack of those runs (every top row, every bottom row).
        long bestArea = 0;
        const int rows = bottom - top + 1;
        for (int a = 0; a < rows; ++a) {
            int l = left[std::size_t(a)], r = right[std::size_t(a)];
            for (int b = a; b < rows; ++b) {
                l = std::max(l, left[std::size_t(b)]), r = std::min(r, right[std::size_t(b)]);
                if (long(r - l) * (rows - a) <= bestArea) break;  // cannot win from here on
                const long area = long(r - l) * (b - a + 1);
                if (area > bestArea) bestArea = area, best = {l, top + a, r - l, b - a + 1};
            }
        }
    }
    if (lock) SDL_UnlockSurface(s);
    return best;
}

}  // namespace paw
