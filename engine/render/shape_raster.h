// SPDX-License-Identifier: MIT
#pragma once
// Shapes made once into textures: triangles in whole-pixel coordinates filled by
// SDL's own triangle rasteriser into a white mask on a transparent surface, so a
// tinted copy of the mask covers exactly the pixels the triangles would.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace paw {

/// A w x h ARGB8888 surface, transparent except where the triangles (three
/// vertices each, pixel positions inside the surface) cover it, which is opaque
/// white. Null if SDL fails. The caller owns the surface.
SDL_Surface* rasteriseTriangles(const std::vector<SDL_FPoint>& vertices, int w, int h);

/// A hash of a vertex list in whole pixels, for caching its mask.
std::uint64_t hashVertices(const std::vector<SDL_FPoint>& vertices);

}  // namespace paw
