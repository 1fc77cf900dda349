// SPDX-License-Identifier: MIT
#pragma once
// Resizing glyph bitmaps on the CPU, once per drawn size (the cached sprite is then
// drawn 1:1). SDL's own surface stretch picks nearest pixels, which shimmers on
// emoji; this halves by 2x2 averages while far too big, then samples bilinearly,
// all on premultiplied colour so transparent edges do not darken.
struct SDL_Surface;

namespace paw {

/// A new ARGB8888 surface of width x height holding `source` resized; null on
/// failure. The caller frees it.
SDL_Surface* scaleSurface(SDL_Surface* source, int width, int height);

}  // namespace paw
