// SPDX-License-Identifier: MIT
// Window pointer positions to design coordinates on plain, letterboxed, pillarboxed
// and high-DPI windows, presses in the bars included.
#include <gtest/gtest.h>

#include "engine/render/design_view.h"

namespace paw {
namespace {

struct MappingCase {
    const char* name;
    Vec2 window, drawable, point, expected;
};

TEST(PointerMapping, WindowToDesign) {
    const MappingCase cases[] = {
        {"plain centre", {1280, 720}, {1280, 720}, {640, 360}, {0, 0}},
        {"plain top-left", {1280, 720}, {1280, 720}, {0, 0}, {-960, 540}},
        {"plain bottom-right", {1280, 720}, {1280, 720}, {1280, 720}, {960, -540}},
        {"plain quarter (y up)", {1280, 720}, {1280, 720}, {320, 180}, {-480, 270}},
        // 1000x1000: the design area is 1000x562.5, bars of 218.75 above and below.
        {"letterbox centre", {1000, 1000}, {1000, 1000}, {500, 500}, {0, 0}},
        {"letterbox area top-left", {1000, 1000}, {1000, 1000}, {0, 218.75f}, {-960, 540}},
        {"letterbox area bottom", {1000, 1000}, {1000, 1000}, {250, 781.25f}, {-480, -540}},
        {"letterbox top bar clamps", {1000, 1000}, {1000, 1000}, {500, 100}, {0, 540}},
        {"letterbox bottom bar clamps", {1000, 1000}, {1000, 1000}, {750, 990}, {480, -540}},
        // 2000x600: the design area is 1066.67x600, bars of 466.67 left and right.
        {"pillarbox centre", {2000, 600}, {2000, 600}, {1000, 300}, {0, 0}},
        {"pillarbox area left edge", {2000, 600}, {2000, 600}, {466.6667f, 150}, {-960, 270}},
        {"pillarbox left bar clamps", {2000, 600}, {2000, 600}, {100, 300}, {-960, 0}},
        {"pillarbox right bar clamps", {2000, 600}, {2000, 600}, {1990, 0}, {960, 540}},
        // High DPI: events in points, drawable in pixels; the answer is the same.
        {"2x plain", {1280, 720}, {2560, 1440}, {320, 180}, {-480, 270}},
        {"2x letterbox", {1000, 1000}, {2000, 2000}, {250, 781.25f}, {-480, -540}},
        {"2x letterbox bar", {1000, 1000}, {2000, 2000}, {500, 100}, {0, 540}},
        {"2x pillarbox", {2000, 600}, {4000, 1200}, {1000 + 1066.6667f / 4, 300}, {480, 0}},
    };
    for (const MappingCase& c : cases) {
        const Vec2 d = windowToDesign(c.point, c.window, c.drawable);
        EXPECT_NEAR(d.x, c.expected.x, 0.05f) << c.name;
        EXPECT_NEAR(d.y, c.expected.y, 0.05f) << c.name;
    }
}

TEST(PointerMapping, DesignToPixelInvertsTheMapping) {
    // Drawing and pointer mapping must agree, or presses land beside what is drawn.
    const Vec2 outputs[] = {{1280, 720}, {1000, 1000}, {2000, 600}, {1920, 1080}};
    for (Vec2 out : outputs) {
        const DesignView v = DesignView::fit(out.x, out.y);
        for (Vec2 p : {Vec2{0, 0}, Vec2{-700, 300}, Vec2{955, -535}}) {
            const Vec2 back = windowToDesign(v.toPixel(p), out, out);
            EXPECT_NEAR(back.x, p.x, 0.05f) << out.x << "x" << out.y;
            EXPECT_NEAR(back.y, p.y, 0.05f) << out.x << "x" << out.y;
        }
    }
}

}  // namespace
}  // namespace paw
