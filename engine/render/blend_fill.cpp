// SPDX-License-Identifier: MIT
#include "engine/render/blend_fill.h"

#include <cstdint>
#include <cstring>

namespace paw {
namespace {

// Sixteen bytes (four pixels) widened to sixteen 16-bit lanes: GCC and Clang turn
// these into SSE2 on x86-64 and NEON on ARM.
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t Lanes16 __attribute__((vector_size(32)));

bool eightBits(Uint32 mask, Uint8 loss) { return mask == 0 || loss == 0; }

/// x / 255 rounded down, exact for 0 <= x <= 65025 (255 * 255).
unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

bool canBlendFill(const SDL_Surface* s) {
    if (!s || !s->format || s->format->BytesPerPixel != 4 || !s->pixels) return false;
    const SDL_PixelFormat& f = *s->format;
    return eightBits(f.Rmask, f.Rloss) && eightBits(f.Gmask, f.Gloss) && eightBits(f.Bmask, f.Bloss) &&
           eightBits(f.Amask, f.Aloss) && f.Rshift % 8 == 0 && f.Gshift % 8 == 0 && f.Bshift % 8 == 0;
}

bool blendFillRect(SDL_Surface* s, SDL_Rect rect, const SDL_Rect& clip, SDL_Color c) {
    if (!canBlendFill(s)) return false;
    const SDL_Rect bounds{0, 0, s->w, s->h};
    SDL_Rect cut{}, area{};
    if (!SDL_IntersectRect(&rect, &clip, &cut) || !SDL_IntersectRect(&cut, &bounds, &area)) return true;
    if (c.a == 0) return true;

    // What each byte of a pixel in memory holds: the colour's share of it is
    // precomputed (channel * alpha); a padding byte (no alpha) is kept as it is.
    const SDL_PixelFormat& f = *s->format;
    const std::uint16_t a = c.a;
    std::uint16_t add[4], keep[4];
    for (int byte = 0; byte < 4; ++byte) {
        const int shift = SDL_BYTEORDER == SDL_LIL_ENDIAN ? byte * 8 : (3 - byte) * 8;
        int channel = -1;
        if (f.Rmask && f.Rshift == shift) channel = c.r;
        else if (f.Gmask && f.Gshift == shift) channel = c.g;
        else if (f.Bmask && f.Bshift == shift) channel = c.b;
        else if (f.Amask && f.Ashift == shift) channel = 255;
        add[byte] = channel < 0 ? 0 : std::uint16_t(channel * a);
        keep[byte] = channel < 0 ? 255 : std::uint16_t(255 - a);
    }
    Lanes16 addLanes, keepLanes;
    for (int i = 0; i < 16; ++i) addLanes[i] = add[i % 4], keepLanes[i] = keep[i % 4];

    const bool lock = SDL_MUSTLOCK(s);
    if (lock && SDL_LockSurface(s) != 0) return false;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint8_t* p = static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch + std::ptrdiff_t(area.x) * 4;
        int x = 0;
        for (; x + 4 <= area.w; x += 4, p += 16) {
            Bytes16 d;
            std::memcpy(&d, p, sizeof d);
            Lanes16 v = __builtin_convertvector(d, Lanes16) * keepLanes + addLanes;
            v = (v + 1 + (v >> 8)) >> 8;  // div255, lane by lane
            const Bytes16 out = __builtin_convertvector(v, Bytes16);
            std::memcpy(p, &out, sizeof out);
        }
        for (; x < area.w; ++x, p += 4) {
            for (int byte = 0; byte < 4; ++byte) p[byte] = std::uint8_t(div255(unsigned(p[byte]) * keep[byte] + add[byte]));
        }
    }
    if (lock) SDL_UnlockSurface(s);
    return true;
}

}  // namespace paw
