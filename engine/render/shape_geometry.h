// SPDX-License-Identifier: MIT
#pragma once
// Shapes as triangles, in an object's local space (centre origin, y up): the
// convex outline of a rect, rounded rect or ellipse, the part of it a fill amount
// keeps, and the ring of an outline. The renderer maps the points to pixels.
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/math.h"

namespace paw {

/// Counter-clockwise convex outline filling the rectangle of half size `half`.
/// `cornerRadius` applies to roundRect; `segments` is per quarter turn.
std::vector<Vec2> shapeOutline(ShapeKind kind, Vec2 half, float cornerRadius, int segments);

/// The part of a convex polygon where dot(p, normal) <= limit.
std::vector<Vec2> clipConvex(const std::vector<Vec2>& polygon, Vec2 normal, float limit);

/// Triangles (three points each) of the part of a convex outline, centred on the
/// origin inside the rectangle of half size `half`, that a fill keeps:
/// horizontal from the left (origin 0) or the right (1); vertical from the bottom
/// (0) or the top (1); radial a pie clockwise from the top (origin 0; each further
/// origin starts a quarter turn later). An amount of 1 keeps everything.
std::vector<Vec2> filledTriangles(const std::vector<Vec2>& outline, Vec2 half, FillMethod method, int origin,
                                  float amount);

/// Triangles of a band of `width` along the inside of the shape's edge.
std::vector<Vec2> outlineRing(ShapeKind kind, Vec2 half, float cornerRadius, float width, int segments);

}  // namespace paw
