// SPDX-License-Identifier: MIT
#include "engine/render/shape_raster.h"

#include <cmath>

namespace paw {

SDL_Surface* rasteriseTriangles(const std::vector<SDL_FPoint>& vertices, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size());
    for (SDL_FPoint p : vertices) v.push_back({p, SDL_Color{255, 255, 255, 255}, {0, 0}});
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), nullptr, 0);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    return s;
}

std::uint64_t hashVertices(const std::vector<SDL_FPoint>& vertices) {
    // The whole-pixel coordinates, a vertex (both numbers) at a time, multiplied and
    // folded so every bit reaches the low ones: a frame hashes every shape it draws.
    std::uint64_t h = 1469598103934665603ull ^ vertices.size();
    for (SDL_FPoint p : vertices) {
        const auto x = std::uint32_t(std::lround(p.x)), y = std::uint32_t(std::lround(p.y));
        h = (h ^ (std::uint64_t(x) << 32 | y)) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h;
}

}  // namespace paw
