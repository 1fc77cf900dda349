// SPDX-License-Identifier: MIT
#include "engine/render/surface_scale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace paw {
namespace {

// Turns a surface into a resized copy by working on a plane of premultiplied floats. scaleSurface
// converts the source to ARGB8888 and unpacks it into a Plane, then calls halve until each axis is
// less than twice its target. A bilinear pass reads that last plane, divides the colour by alpha
// again and packs the result into a new surface. The source is left as it was, and a null source
// or a size of zero or less gives null.
struct Plane {
    int w = 0, h = 0;
    std::vector<float> px;  // premultiplied r, g, b, a per pixel
    float* at(int x, int y) { return &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4]; }
};

// Each axis is halved on its own, so an axis already close to its target keeps its size while the
// other shrinks. Going from 100 to 20 pixels wide, the caller halves 100 to 50 to 25 and stops
// because 25 is below 40; the bilinear pass then covers the remaining ratio of 1.25, which two
// samples per axis can span without skipping pixels.
Plane halve(Plane& s, bool inX, bool inY) {
    Plane d;
    d.w = inX ? std::max(1, s.w / 2) : s.w;
    d.h = inY ? std::max(1, s.h / 2) : s.h;
    d.px.assign(std::size_t(d.w) * std::size_t(d.h) * 4, 0.0f);
    const int fx = inX ? 2 : 1, fy = inY ? 2 : 1;
    // One share of the average: 1/4 when both axes are halved, 1/2 when one is.
    const float k = 1.0f / float(fx * fy);
    for (int y = 0; y < d.h; ++y) {
        for (int x = 0; x < d.w; ++x) {
            float* o = d.at(x, y);
            for (int j = 0; j < fy; ++j) {
                for (int i = 0; i < fx; ++i) {
                    const float* p = s.at(std::min(x * fx + i, s.w - 1), std::min(y * fy + j, s.h - 1));
                    for (int c = 0; c < 4; ++c) o[c] += p[c] * k;
                }
            }
        }
    }
    return d;
}

}  // namespace

SDL_Surface* scaleSurface(SDL_Surface* source, int width, int height) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    Plane p;
    p.w = src->w;
    p.h = src->h;
    p.px.resize(std::size_t(p.w) * std::size_t(p.h) * 4);
    SDL_LockSurface(src);
    for (int y = 0; y < p.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < p.w; ++x) {
            const std::uint32_t v = row[x];
            const float a = float((v >> 24) & 0xFF) / 255.0f;
            float* o = p.at(x, y);
            o[0] = float((v >> 16) & 0xFF) / 255.0f * a;
            o[1] = float((v >> 8) & 0xFF) / 255.0f * a;
            o[2] = float(v & 0xFF) / 255.0f * a;
            o[3] = a;
        }
    }
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);

    while (p.w >= width * 2 || p.h >= height * 2) p = halve(p, p.w >= width * 2, p.h >= height * 2);

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    const float sx = float(p.w) / float(width), sy = float(p.h) / float(height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
        // Maps the centre of an output row to a position between source row centres. Taking 2 rows
        // to 4, sy is 0.5, so row 0 lands at -0.25 and row 3 at 1.25; the clamp brings them to 0
        // and 1, inside the plane.
        const float fy = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.0f, float(p.h - 1));
        const int y0 = int(fy), y1 = std::min(y0 + 1, p.h - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.0f, float(p.w - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, p.w - 1);
            const float tx = fx - float(x0);
            float c[4];
            for (int k = 0; k < 4; ++k) {
                const float top = p.at(x0, y0)[k] * (1 - tx) + p.at(x1, y0)[k] * tx;
                const float bottom = p.at(x0, y1)[k] * (1 - tx) + p.at(x1, y1)[k] * tx;
                c[k] = top * (1 - ty) + bottom * ty;
            }
            const float a = c[3];
            auto byte = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            // Undoes the premultiplication. A pixel with almost no alpha gets colour 0 here
            // instead of a division by zero.
            const float un = a > 1e-6f ? 1.0f / a : 0.0f;
            row[x] = (byte(a) << 24) | (byte(c[0] * un) << 16) | (byte(c[1] * un) << 8) | byte(c[2] * un);
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

}  // namespace paw
