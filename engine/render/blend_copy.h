// SPDX-License-Identifier: MIT
#pragma once
// A 1:1 blended copy of ARGB8888 pixels into a 32-bit surface, several pixels at a
// time, with the arithmetic of SDL's own blitter for that copy: per byte of a pixel
// out = (s * a >> 8) + (d * (255 - a) >> 8), the alpha byte's source share 255, a
// transparent pixel leaving what is there and an opaque one written as it is. SDL
// blends one pixel at a time; its pictures are the same.
// Which blitter SDL picks depends on the surfaces' formats and the processor, so
// `blendCopyMatchesSdl` blends a probe both ways once per output format and says
// whether this copy may stand in for SDL's there.
#include <SDL.h>

#include <cstdint>

namespace paw {

/// Blends `w` x `h` ARGB8888 pixels (`srcPitch` pixels a row) onto the pixels at `dst`
/// (`dstPitch` pixels a row) as SDL's blended 1:1 copy does.
void blendCopy(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h);

/// True when blendCopy writes into surfaces of `output`'s format exactly what SDL's
/// software renderer writes for a blended, untinted 1:1 copy of an ARGB8888 texture
/// (tried once per format, by a probe through a software renderer of SDL's own).
bool blendCopyMatchesSdl(const SDL_Surface* output);

/// An unblended 1:1 copy into one output format, as SDL writes it: each pixel's bits
/// kept by one mask and set by another (an output without alpha loses the alpha byte).
struct OpaqueCopy {
    bool known = false;  // SDL's copy is of this kind
    std::uint32_t keep = 0, set = 0;
};

/// How SDL's software renderer copies an ARGB8888 texture unblended into surfaces of
/// `output`'s format (tried once per format); not `known` when it is not that simple.
OpaqueCopy opaqueCopyOf(const SDL_Surface* output);

/// Copies `w` x `h` ARGB8888 pixels as `copy` says, four at a time.
void opaqueCopy(const OpaqueCopy& copy, const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h);

/// The same as blendCopyInto for an unblended copy; false, with nothing written, when
/// opaqueCopyOf does not know it.
bool opaqueCopyInto(SDL_Surface* output, const std::uint32_t* pixels, int pitch, SDL_Point at, int w, int h,
                    const SDL_Rect& clip);

/// Blends the `rect` of `pixels` (ARGB8888, `pitch` pixels a row, its top left at `at`
/// on `output`) onto `output`, cut to `clip` and the surface; locks the surface if it
/// must be. False, with nothing written, when blendCopyMatchesSdl says no.
bool blendCopyInto(SDL_Surface* output, const std::uint32_t* pixels, int pitch, SDL_Point at, int w, int h,
                   const SDL_Rect& clip);

}  // namespace paw
