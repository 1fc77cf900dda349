// SPDX-License-Identifier: MIT
#pragma once
// A texture's pixels exactly as they are, copied into a target texture (no blending, no
// tint) and read back if asked: for twins, turned copies and our own blending, which all
// need the bytes SDL holds. The texture's blend mode and tint, and the renderer's target
// and clip, are left as they were.
#include <SDL.h>

#include <cstdint>

namespace paw {

/// Copies `from` whole into the target texture `into` (nothing is copied when they are the
/// same texture), then, with `pixels`, reads `into` back as ARGB8888 rows into it (room for
/// its width times its height). False when a step failed.
bool copyAsIs(SDL_Renderer* renderer, SDL_Texture* from, SDL_Texture* into, std::uint32_t* pixels = nullptr);

}  // namespace paw
