// SPDX-License-Identifier: MIT
#pragma once
// The opaque core of a picture: a large upright rectangle of it whose every pixel is
// fully opaque. A copy of the picture hides whatever was drawn under that rectangle,
// so a part of the window lying wholly inside it need not draw what lies below.
#include <SDL.h>

namespace paw {

/// The largest rectangle around the picture's centre in which every pixel is opaque
/// (found row by row from the centre column), in the surface's own pixels; empty when
/// the centre is not opaque or the surface's layout is not 32 bits with an alpha
/// channel. A surface without alpha is opaque everywhere.
SDL_Rect opaqueCore(SDL_Surface* surface);

}  // namespace paw
