// SPDX-License-Identifier: MIT
// A label too long for its box is drawn smaller until it fits (down to 3/5 of its size); one
// that fits keeps its size.
#include <gtest/gtest.h>

#include "engine/render/render_resources.h"
#include "engine/render/text_lines.h"

namespace paw {
namespace {

TEST(TextFit, AnOverlongLabelShrinksToItsBoxAndOneThatFitsKeepsItsSize) {
    static RenderResources fonts(std::string(PAW_SOURCE_DIR) + "/content");
    const auto fontAt = [](int px) { return fonts.textFont(true, px); };
    ASSERT_NE(fontAt(40), nullptr) << "a font is installed";
    const struct {
        const char* text;
        int box;
        int height;  // 0: no height to keep to
        bool shrinks;
    } cases[] = {
        {"Play", 400, 0, false},
        {"Wiederherstellen", 200, 0, true},                                 // one word wider than the box
        {"Ganz von vorn beginnen? Das löscht alles.", 300, 100, true},      // wraps to more lines than fit
        {"Ganz von vorn beginnen? Das löscht alles.", 300, 0, false},       // wraps, no height to keep to
        {"Donaudampfschifffahrtsgesellschaftskapitän", 60, 0, true},        // cannot fit: the smallest size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int px = fittedTextSize(fontAt, c.text, 40, c.box, c.height);
        EXPECT_EQ(px < 40, c.shrinks) << px;
        EXPECT_GE(px, 24) << "never below 3/5 of the size";
        const TextExtent e = measureTextLines(fontAt(px), c.text, c.box);
        if (px > 24) {
            EXPECT_LE(e.width, c.box);
            if (c.height > 0 && e.lines > 1) {
                EXPECT_LE((e.lines - 1) * e.lineSkip + px, c.height);
            }
        }
    }
}

}  // namespace
}  // namespace paw
