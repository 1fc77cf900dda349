// SPDX-License-Identifier: MIT
#include "engine/render/design_view.h"

#include <algorithm>

namespace paw {

// Takes the smaller of the two ratios so both sides fit; pointer mapping inverts this same fit,
// and an empty output keeps scale 1 with no offset.
DesignView DesignView::fit(float pixelWidth, float pixelHeight) {
    DesignView v;
    if (pixelWidth <= 0 || pixelHeight <= 0) return v;
    v.scale = std::min(pixelWidth / kDesignWidth, pixelHeight / kDesignHeight);
    // For 1920x1200 the ratios are 1 and 1.11, so the scale is 1, offsetX 0 and offsetY 60.
    v.offsetX = (pixelWidth - kDesignWidth * v.scale) / 2;
    v.offsetY = (pixelHeight - kDesignHeight * v.scale) / 2;
    return v;
}

Vec2 windowToDesign(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {};
    if (drawableSize.x <= 0 || drawableSize.y <= 0) drawableSize = windowSize;
    const Vec2 pixel{windowPoint.x * drawableSize.x / windowSize.x, windowPoint.y * drawableSize.y / windowSize.y};
    const Vec2 d = DesignView::fit(drawableSize.x, drawableSize.y).toDesign(pixel);
    return {std::clamp(d.x, -kDesignWidth / 2, kDesignWidth / 2), std::clamp(d.y, -kDesignHeight / 2, kDesignHeight / 2)};
}

}  // namespace paw
