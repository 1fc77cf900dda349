// SPDX-License-Identifier: MIT
#pragma once
// A translucent rectangle blended straight into a 32-bit surface. SDL's software
// renderer blends a fill one pixel at a time through its generic path (about
// 3.5 ms for a full 1920x1080 dimming panel, over three times a plain copy of the
// same area); this blends four pixels at a time with the same arithmetic,
// dst = src*a + dst*(1-a) per channel, alpha included, each within one step of
// what SDL writes.
#include <SDL.h>

namespace paw {

/// True when `surface` has a layout blendFillRect handles: 4 bytes a pixel,
/// 8 bits a channel.
bool canBlendFill(const SDL_Surface* surface);

/// Blends `color` (its alpha the opacity) over `rect`, cut to `clip` and to the
/// surface. Locks the surface if it needs locking. False, with nothing written,
/// when the surface's layout is not one canBlendFill accepts.
bool blendFillRect(SDL_Surface* surface, SDL_Rect rect, const SDL_Rect& clip, SDL_Color color);

}  // namespace paw
