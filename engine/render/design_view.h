// SPDX-License-Identifier: MIT
#pragma once
// Where the 1920x1080 design space sits on an output of some pixel size: scaled to
// fit and centred, with bars on the two sides that are left over. Drawing maps
// design points to pixels through it; the window maps pointer positions back.
#include "engine/core/math.h"

namespace paw {

constexpr float kDesignWidth = 1920.0f;
constexpr float kDesignHeight = 1080.0f;

struct DesignView {
    float scale = 1;    // output pixels per design unit
    float offsetX = 0;  // pixel position of the design area's left edge
    float offsetY = 0;  // pixel position of the design area's top edge

    /// Fits the design area into an output of `pixelWidth` x `pixelHeight`.
    static DesignView fit(float pixelWidth, float pixelHeight);

    /// Design (centre origin, y up) to output pixels (top-left origin, y down).
    Vec2 toPixel(Vec2 design) const {
        return {offsetX + (design.x + kDesignWidth / 2) * scale, offsetY + (kDesignHeight / 2 - design.y) * scale};
    }
    /// Output pixels to design, unclamped (a point in a bar lies outside the area).
    Vec2 toDesign(Vec2 pixel) const {
        return {(pixel.x - offsetX) / scale - kDesignWidth / 2, kDesignHeight / 2 - (pixel.y - offsetY) / scale};
    }
};

/// A pointer position in window coordinates to design coordinates. The window
/// size is in the units events use (points on a high-DPI screen); the drawable
/// size is in pixels. A point over a letterbox bar is clamped to the nearest edge
/// of the design area, so a press in a bar never reaches objects parked off-screen
/// and a drag into a bar keeps the dragged thing on the screen's edge.
Vec2 windowToDesign(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize);

}  // namespace paw
