// SPDX-License-Identifier: MIT
#include "engine/render/blend_copy.h"

#include <cstring>
#include <mutex>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <random>
#include <utility>
#include <vector>

namespace paw {
namespace {

// Four pixels as words, as bytes and widened to 16-bit lanes: GCC and Clang turn these
// into SSE2 on x86-64 and NEON on ARM.
typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t Lanes16 __attribute__((vector_size(32)));

/// One pixel, byte by byte of its value (the alpha in the top byte).
std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        const std::uint32_t share = shift == 24 ? 255 : a;
        const std::uint32_t v = (sc * share >> 8) + (dc * (255 - a) >> 8);
        out |= (v > 255 ? 255 : v) << shift;
    }
    return out;
}

#if defined(__SSE2__)
/// Four pixels at once in SSE2: two pixels' bytes to each register of 16-bit lanes;
/// packing back saturates, as SDL's does.
__m128i blendPixels(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi32(255);
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i share = _mm_or_si128(_mm_or_si128(a, _mm_slli_epi32(a, 8)), _mm_or_si128(_mm_slli_epi32(a, 16), _mm_set1_epi32(int(0xFF000000u))));
    __m128i keep = _mm_sub_epi32(ff, a);
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 8));
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    const auto half = [&](__m128i sv, __m128i dv, __m128i sh, __m128i kp) {
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sv, sh), 8), _mm_srli_epi16(_mm_mullo_epi16(dv, kp), 8));
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(share, zero), _mm_unpacklo_epi8(keep, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(share, zero), _mm_unpackhi_epi8(keep, zero));
    const __m128i blended = _mm_packus_epi16(lo, hi);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, ff);
    const __m128i mixed = _mm_andnot_si128(_mm_or_si128(clear, opaque), blended);
    return _mm_or_si128(mixed, _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
}
#else
/// Four pixels at once; the bytes in memory are the bytes of each value from the lowest.
Pixels4 blendPixels(Pixels4 s, Pixels4 d) {
    const Pixels4 a = s >> 24;
    const Pixels4 share = a * 0x00010101u | 0xFF000000u;  // a for the colours, 255 for the alpha
    const Pixels4 keep = (255u - a) * 0x01010101u;
    const Lanes16 v = (__builtin_convertvector((Bytes16)s, Lanes16) * __builtin_convertvector((Bytes16)share, Lanes16) >> 8) +
                      (__builtin_convertvector((Bytes16)d, Lanes16) * __builtin_convertvector((Bytes16)keep, Lanes16) >> 8);
    const Lanes16 capped = v > 255 ? Lanes16{} + 255 : v;
    const Pixels4 blended = (Pixels4)__builtin_convertvector(capped, Bytes16);
    const Pixels4 clear = a == 0, opaque = a == 255;  // all ones where true
    return (blended & ~(clear | opaque)) | (d & clear) | (s & opaque);
}
#endif

constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;

/// What SDL's software renderer writes into `pixels` (w x h, of `format`) for a 1:1 copy
/// of `src` (ARGB8888, w x h) from an ARGB8888 texture it can draw into, as the frame's
/// stretches are, with `mode`; false when SDL failed.
bool sdlCopies(Uint32 format, const std::vector<std::uint32_t>& src, int w, int h, SDL_BlendMode mode,
               std::vector<std::uint32_t>& pixels) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, format);
    if (!out) return false;
    bool done = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out)) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        const SDL_Rect all{0, 0, w, h};
        done = t && SDL_UpdateTexture(t, nullptr, src.data(), w * 4) == 0 && SDL_SetTextureBlendMode(t, mode) == 0 &&
               SDL_RenderCopy(renderer, t, nullptr, &all) == 0 && SDL_RenderFlush(renderer) == 0;
        if (t) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(out);
    return done;
}

constexpr int kProbeW = 256 + 3, kProbeH = 5;  // every alpha, and a row's end that is not four pixels

/// A probe of every alpha over noise, and the noise.
void probePixels(std::vector<std::uint32_t>& src, std::vector<std::uint32_t>& under) {
    std::mt19937 random(7);
    src.resize(std::size_t(kProbeW) * kProbeH);
    under.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = (std::uint32_t(i % kProbeW % 256) << 24) | (random() & 0xFFFFFF);
    for (std::uint32_t& p : under) p = random();
}

/// True when blendCopy writes what SDL writes for a blended copy into surfaces of `format`.
bool probeBlend(Uint32 format) {
    std::vector<std::uint32_t> src, sdl;
    probePixels(src, sdl);
    std::vector<std::uint32_t> ours = sdl;
    if (!sdlCopies(format, src, kProbeW, kProbeH, SDL_BLENDMODE_BLEND, sdl)) return false;
    blendCopy(src.data(), kProbeW, ours.data(), kProbeW, kProbeW, kProbeH);
    return ours == sdl;
}

/// How SDL writes an unblended copy into surfaces of `format`, when it is each pixel's
/// bits kept by one mask and set by another (what it writes for all ones and for none).
OpaqueCopy probeOpaque(Uint32 format) {
    std::vector<std::uint32_t> src, sdl;
    probePixels(src, sdl);
    src[0] = 0xFFFFFFFFu, src[1] = 0;
    if (!sdlCopies(format, src, kProbeW, kProbeH, SDL_BLENDMODE_NONE, sdl)) return {};
    const OpaqueCopy copy{true, sdl[0], sdl[1]};
    std::vector<std::uint32_t> ours(src.size());
    opaqueCopy(copy, src.data(), kProbeW, ours.data(), kProbeW, kProbeW, kProbeH);
    return ours == sdl ? copy : OpaqueCopy{};
}

template <class Answer>
Answer knownFor(const SDL_Surface* output, Answer (*probe)(Uint32)) {
    if (!output || !output->format || output->format->BytesPerPixel != 4) return Answer{};
    static std::mutex mutex;
    static std::vector<std::pair<Uint32, Answer>> known;  // per format, once tried
    const Uint32 format = output->format->format;
    std::lock_guard lock(mutex);
    for (const auto& [f, answer] : known) {
        if (f == format) return answer;
    }
    const Answer answer = probe(format);
    known.emplace_back(format, answer);
    return answer;
}

/// `output`'s pixels from `area`'s top left, `area` being `w` x `h` at `at` cut to
/// `clip` and the surface; false when nothing of it shows.
bool cutTo(SDL_Surface* output, SDL_Point at, int w, int h, const SDL_Rect& clip, SDL_Rect& area) {
    const SDL_Rect bounds{0, 0, output->w, output->h}, whole{at.x, at.y, w, h};
    SDL_Rect cut{};
    return SDL_IntersectRect(&whole, &clip, &cut) && SDL_IntersectRect(&cut, &bounds, &area);
}

std::uint32_t* pixelAt(SDL_Surface* output, const SDL_Rect& area) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(output->pixels) + std::ptrdiff_t(area.y) * output->pitch) + area.x;
}

}  // namespace

void blendCopy(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h) {
    for (int y = 0; y < h; ++y, src += srcPitch, dst += dstPitch) {
        int x = 0;
        if constexpr (kLittleEndian) {
            for (; x + 4 <= w; x += 4) {
#if defined(__SSE2__)
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
                const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(s, 24), _mm_setzero_si128()));
                if (alphas == 0xFFFF) continue;  // wholly transparent
                auto* out = reinterpret_cast<__m128i*>(dst + x);
                const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(255)));
                if (opaque == 0xFFFF) {
                    _mm_storeu_si128(out, s);
                    continue;
                }
                const __m128i d = _mm_loadu_si128(out);
                _mm_storeu_si128(out, blendPixels(s, d));
#else
                Pixels4 s;
                std::memcpy(&s, src + x, sizeof s);
                if ((s[0] | s[1] | s[2] | s[3]) >> 24 == 0) continue;  // wholly transparent
                Pixels4 d;
                std::memcpy(&d, dst + x, sizeof d);
                d = blendPixels(s, d);
                std::memcpy(dst + x, &d, sizeof d);
#endif
            }
        }
        for (; x < w; ++x) dst[x] = blendPixel(src[x], dst[x]);
    }
}

bool blendCopyMatchesSdl(const SDL_Surface* output) { return knownFor(output, &probeBlend); }

OpaqueCopy opaqueCopyOf(const SDL_Surface* output) { return knownFor(output, &probeOpaque); }

void opaqueCopy(const OpaqueCopy& copy, const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h) {
    for (int y = 0; y < h; ++y, src += srcPitch, dst += dstPitch) {
        if (copy.keep == 0xFFFFFFFFu && copy.set == 0) {
            std::memcpy(dst, src, std::size_t(w) * 4);
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        const __m128i keep = _mm_set1_epi32(int(copy.keep)), set = _mm_set1_epi32(int(copy.set));
        for (; x + 4 <= w; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_and_si128(s, keep), set));
        }
#endif
        for (; x < w; ++x) dst[x] = (src[x] & copy.keep) | copy.set;
    }
}

bool blendCopyInto(SDL_Surface* output, const std::uint32_t* pixels, int pitch, SDL_Point at, int w, int h,
                   const SDL_Rect& clip) {
    if (!blendCopyMatchesSdl(output)) return false;
    SDL_Rect area{};
    if (!cutTo(output, at, w, h, clip, area)) return true;
    const bool lock = SDL_MUSTLOCK(output);
    if (lock && SDL_LockSurface(output) != 0) return false;
    blendCopy(pixels + std::ptrdiff_t(area.y - at.y) * pitch + (area.x - at.x), pitch, pixelAt(output, area), output->pitch / 4, area.w, area.h);
    if (lock) SDL_UnlockSurface(output);
    return true;
}

bool opaqueCopyInto(SDL_Surface* output, const std::uint32_t* pixels, int pitch, SDL_Point at, int w, int h,
                    const SDL_Rect& clip) {
    const OpaqueCopy copy = opaqueCopyOf(output);
    if (!copy.known) return false;
    SDL_Rect area{};
    if (!cutTo(output, at, w, h, clip, area)) return true;
    const bool lock = SDL_MUSTLOCK(output);
    if (lock && SDL_LockSurface(output) != 0) return false;
    opaqueCopy(copy, pixels + std::ptrdiff_t(area.y - at.y) * pitch + (area.x - at.x), pitch, pixelAt(output, area), output->pitch / 4, area.w, area.h);
    if (lock) SDL_UnlockSurface(output);
    return true;
}

}  // namespace paw
