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
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the whole-pixel coordinates
    auto mix = [&h](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= std::uint64_t(v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mix(std::int64_t(vertices.size()));
    for (SDL_FPoint p : vertices) {
        mix(std::lround(p.x));
        mix(std::lround(p.y));
    }
    return h;
}

}  // namespace paw
