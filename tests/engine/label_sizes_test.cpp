// SPDX-License-Identifier: MIT
// Labels changing size: at rest when first seen and once a size has held for the settling
// time; changing from a new size on, whatever the number of walks a frame makes.
#include <gtest/gtest.h>

#include "engine/render/label_sizes.h"

namespace paw {
namespace {

TEST(LabelSizes, ALabelChangesFromANewSizeUntilOneHoldsAWhile) {
    LabelSizes sizes(3);
    int label = 0, other = 0;
    EXPECT_FALSE(sizes.changing(&label, 40, 1)) << "first seen: at rest";
    EXPECT_FALSE(sizes.changing(&label, 40, 2));
    EXPECT_TRUE(sizes.changing(&label, 42, 3)) << "a new size";
    EXPECT_TRUE(sizes.changing(&label, 42, 3)) << "the same frame walked again";
    EXPECT_FALSE(sizes.changing(&other, 42, 3)) << "each label on its own";
    EXPECT_TRUE(sizes.changing(&label, 44, 4));
    EXPECT_TRUE(sizes.changing(&label, 44, 7));
    EXPECT_FALSE(sizes.changing(&label, 44, 8)) << "held for the settling time";
    for (std::uint64_t f = 9; f < 200; ++f) sizes.endFrame(f);
    EXPECT_FALSE(sizes.changing(&label, 20, 200)) << "long unseen: first seen again";
}

}  // namespace
}  // namespace paw
