// SPDX-License-Identifier: MIT
// The reception's panels in-process: the diagnosis card with each patient's name and diagnosis
// and the random shuffle's title keep their texts on their card or ribbon, and so do the
// splash's policy panel and grown-up gate.
#include <gtest/gtest.h>

#include "game/menus/grown_up_gate.h"
#include "game/menus/reception_view.h"
#include "tests/support/layout_checks.h"
#include "tests/support/screen_fixture.h"

namespace paw::test {
namespace {

class ReceptionLayout : public ScreenFixture {};

TEST_F(ReceptionLayout, NoTextRunsOutsideTheCardOrTheRibbons) {
    auto* reception = openScreen<game::ReceptionView>(game::GameScene::RECEPTIONView, "ReceptionView", {{"PetCareMode", 1}});
    ASSERT_NE(reception, nullptr);
    for (int patient = 0; patient < 6; ++patient) {
        const game::Patient* p = game::patientOf(patient);
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->name);
        reception->nameText->text = p->name;
        reception->dignosisText->text = p->diagnosis;
        const std::vector<std::string> faults = textFaults(*reception->gameObject());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST_F(ReceptionLayout, TheSplashPanelsKeepTheirTextsOnTheirCards) {
    Settings::install(std::make_unique<SettingsStore>(":memory:"));  // a first run: the policy panel
    w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
    w.loadSceneNow(0);
    w.tick(kFrame);
    GameObject* splash = w.find("SplashCanvas");
    ASSERT_NE(splash, nullptr);
    auto* gate = splash->findChild("GrownUpGate")->getComponent<game::GrownUpGate>();
    gate->reasonText->text = "This opens a page outside the game.";
    gate->questionText->text = "Type the number: seven, three, seven, eight";
    const std::vector<std::string> faults = textFaults(*splash);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace paw::test
