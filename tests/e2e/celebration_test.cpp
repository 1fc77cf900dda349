// SPDX-License-Identifier: MIT
// A treatment or a level that ends well is cheered: confetti, the animal's happy face
// hopping, the jingle and the coins, laid over the screen without holding anything up.
// The card still comes 2 s after the treatment ends, and the panel under the cheer
// takes a press at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/treatment_run.h"

namespace paw::test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Celebration, AWellEndedTreatmentIsCheeredWithoutDelayingTheCardOrThePanel) {
    struct Case {
        const char* name;
        const char* screen;
        std::vector<Part> parts;
        std::map<std::string, int> flags;
        double seconds;
        const char* face;
        const char* ends;  // the step that ends the treatment
        double dumpAt;     // a look at the screen while the cheer would still run
        bool cheerThere;   // still on the screen then (the player has not left)
    };
    const std::vector<Part> cat = {{"cat_rattrap", 3.0}, {"cat_leaves", 9.0}, {"cat_thorns", 18.0}, {"cat_rash", 33.0},
                                   {"cat_food", 57.5}};
    std::vector<Part> dog = {{"dog_scan", 3.0},      {"dog_stomach", 10.0},  {"dog_injection", 35.0},
                             {"dog_medicine", 40.0}, {"dog_plasters", 43.5}, {"dog_food", 50.0}};
    dog.push_back({"dog_panel_home", 53.6});  // Home, a second after the panel shows: mid-cheer
    const Case cases[] = {
        {"the cat's card", "CATVIEW", cat, {{"PlayerXP", 100}}, 63.0, "animals/cat/face_happy", "toolsCompleted", 61.0, true},
        {"the dog's pet-care panel, left mid-cheer", "DOGVIEW", dog, {{"PetCareMode", 1}, {"AnimalPlayed", 1}, {"PlayerXP", 100}},
         55.0, "animals/dog/face_happy", "toolsCompleted", 54.4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        compose(dir, c.parts);
        const std::string script = readFile(dir.file("play.jsonl")) + nlohmann::json{{"at", c.dumpAt}, {"dump", dir.file("tree.json")}}.dump() + "\n";
        GameRun run = playScript(dir, c.screen, script, c.flags, c.seconds);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const double ended = timeOf(run, "step", "name", c.ends);
        ASSERT_GT(ended, 0);
        const auto cheers = run.events("celebration");
        ASSERT_EQ(cheers.size(), 1u);
        EXPECT_EQ(cheers[0]["face"], c.face);
        EXPECT_NEAR(cheers[0]["t"].get<double>(), ended, 0.05) << "the cheer starts as the treatment ends";
        EXPECT_NEAR(timeOf(run, "particle", "effect", "confetti"), ended, 0.05);
        EXPECT_NEAR(timeOf(run, "sound", "clip", "celebrationSound"), ended, 0.05);
        const nlohmann::json tree = nlohmann::json::parse(readFile(dir.file("tree.json")));
        EXPECT_EQ(dumpedObject(tree, "Celebration", "") != nullptr, c.cheerThere)
            << "the cheer lives while its screen does and leaves with it";
        if (std::string(c.screen) == "CATVIEW") {
            EXPECT_NEAR(timeOf(run, "step", "name", "popupActive") - ended, 2.0, 0.05) << "the card keeps its timing";
        } else {
            EXPECT_EQ(run.screens(), (std::vector<std::string>{"DOGVIEW", "MAINMENU"})) << "Home works under the cheer";
        }
    }
}

}  // namespace
}  // namespace paw::test
