// SPDX-License-Identifier: MIT
// The master career table against the screens it names: every level ends at a step
// that exists on its screen's class, and the map's positions and step ids are each
// used once.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/reflection.h"
#include "game/shell/screen_registry.h"
#include "game/treatment/career_table.h"

namespace paw::game {
namespace {

TEST(CareerTable, EveryLevelEndsAtAStepOfItsScreen) {
    for (const CareerLevel& l : kCareerTable) {
        const ScreenEntry& screen = screenEntry(l.screen);
        SCOPED_TRACE(std::string(screen.name) + " level " + std::to_string(l.levelId) + " ends at " + l.endStep);
        const ClassInfo* cls = ClassRegistry::get().find(screen.screenClass);
        if (awaited(l.screen)) {
            // The row waits for its screen; once the class lands it must come off the list.
            EXPECT_EQ(cls, nullptr) << screen.screenClass << " exists: take " << screen.name << " off kAwaitedScreens";
            continue;
        }
        if (!cls) {
            ADD_FAILURE() << "no class " << screen.screenClass << " is registered";
            continue;
        }
        const MethodInfo* end = cls->findMethod(l.endStep);
        if (!end) {
            ADD_FAILURE() << screen.screenClass << " has no step " << l.endStep;
            continue;
        }
        EXPECT_EQ(end->arg, ArgKind::None) << "a level ends at a step, which takes no argument";
    }
}

TEST(CareerTable, PositionsAndStepIdsAreEachUsedOnce) {
    std::set<int> positions, ids;
    for (const CareerLevel& l : kCareerTable) {
        EXPECT_TRUE(positions.insert(l.position).second) << l.position;
        EXPECT_TRUE(ids.insert(l.levelId).second) << l.levelId;
        EXPECT_EQ(careerPosition(l.levelId), l.position);
    }
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(*positions.rbegin(), static_cast<int>(kCareerTable.size()));
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), static_cast<int>(kCareerTable.size()) - 1);
    EXPECT_EQ(careerPosition(20), 0);
}

}  // namespace
}  // namespace paw::game
