// SPDX-License-Identifier: MIT
// The bath screens in-process, where their own state shows a fault best: a finishing
// handler that runs again on extra reports, rubbing that counts the mouse's event
// rate, bubbles made out of reach, and background bubbles that pile up.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/animals/tiger/tiger_view.h"
#include "game/animals/unicorn/unicorn_view.h"
#include "game/shell/game_manager.h"
#include "game/treatment/applicator_listener.h"
#include "tests/support/banner_strip.h"
#include "tests/support/screen_fixture.h"

namespace paw::test {
namespace {

class BathView : public ScreenFixture {
protected:
    game::TigerView* tiger = nullptr;

    static void show(GameObject* o) { o->setActive(true); }

    void SetUp() override { tiger = openScreen<game::TigerView>(game::GameScene::TIGERVIEW, "TigerView", {{"PetCareMode", 1}}); }
};

TEST_F(BathView, ThePickerAndTheShowerFinishOnceWhateverExtraReportsCome) {
    ASSERT_NE(tiger, nullptr);
    runUntil(4.2);  // the dirt picker is ready
    // A fifth report (a piece still touching as the picker leaves) after the fourth.
    for (int i = 0; i < 5; ++i) tiger->OnCollisuonDirtPicker();
    runUntil(6.0);
    EXPECT_EQ(tiger->teethCounter, 5);
    EXPECT_EQ(stepsNamed("dirtPickerGoesOut"), 1);
    EXPECT_EQ(stepsNamed("toothBrushComesInn"), 1);

    // Four bubbles washed in one step across the shower's last-ten mark.
    tiger->soapBubbleCounter = 12;
    for (int i = 0; i < 4; ++i) tiger->OnCollisionWithShower();
    runUntil(8.0);
    EXPECT_EQ(tiger->soapBubbleCounter, 8);
    EXPECT_EQ(stepsNamed("showerGoesOut"), 1);
    EXPECT_EQ(stepsNamed("tubGoesOutside"), 1);
}

TEST_F(BathView, SpongeBubblesAreMadeInsideTheBathWhereverTheSpongeRubs) {
    ASSERT_NE(tiger, nullptr);
    runUntil(0.5);
    GameObject* area = obj("BathArea");
    const Vec2 c = area->position().xy(), half = area->size() * 0.5f;
    GameObject* holder = obj("SoapBubbles");
    // Contacts at the body's far edges: the bubble would go 100 units beyond them.
    const Vec2 contacts[] = {{c.x - half.x + 20, c.y}, {c.x - half.x - 400, c.y - half.y - 300}, {c.x + half.x + 300, c.y + half.y + 200}};
    for (const Vec2& p : contacts) {
        game::GameManager::instance()->contact.point = p;
        tiger->onCollisionWithSponge();
        frame();
    }
    int inside = 0, shown = 0;
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        const Vec2 b = holder->child(i)->position().xy();
        if (b.y < -10000) continue;  // waiting in the pool
        ++shown;
        inside += std::abs(b.x - c.x) <= half.x + 1e-3f && std::abs(b.y - c.y) <= half.y + 1e-3f;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(inside, 3) << "every bubble within reach of the shower";
    EXPECT_EQ(tiger->soapBubbleCounter, 3) << "the count rule is unchanged";
}

TEST_F(BathView, RubbingCountsOncePerFrameHoweverManyMovesTheFrameHad) {
    ASSERT_NE(tiger, nullptr);
    runUntil(0.5);
    tiger->spongeListenerOn();  // the sponge on the cart, its applicator on
    tiger->spongeComesInn();
    runUntil(2.0);
    const Vec2 body = at("Animal/Body");
    press(at("Sponge"));
    glide(body);
    const int before = tiger->soapBubbleCounter;
    for (int f = 0; f < 30; ++f) {
        // Three pointer moves in one frame, as a fast mouse gives.
        for (int m = 0; m < 3; ++m) w.service<InputSystem>().pointerMove(0, body + Vec2{float(f % 5) * 20 + float(m) * 5, 0});
        frame();
    }
    release(body);
    EXPECT_EQ(tiger->soapBubbleCounter - before, 30);
}

TEST_F(BathView, BackgroundBubblesAreReusedSoTheRoomNeverFillsUp) {
    ASSERT_NE(tiger, nullptr);
    runUntil(30);
    GameObject* holder = obj("Room/WashroomBubbles");
    const std::size_t children = holder->childCount();
    const int made = tiger->spawner()->made();
    runUntil(600);  // ten minutes: 360 bubbles risen
    EXPECT_EQ(holder->childCount(), children);
    EXPECT_EQ(tiger->spawner()->made(), made);
    EXPECT_LE(children, 9u);
}

void collectTools(GameObject& o, std::vector<GameObject*>& out) {
    if (o.getComponent<game::ApplicatorListener>()) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectTools(*o.child(i), out);
}

TEST_F(BathView, ToolsAreBigEnoughToGrabAndNothingToUseIsUnderTheBanner) {
    ASSERT_NE(tiger, nullptr);
    // With every bubble the sponge makes on screen, and each tool shown in turn.
    for (int k = 0; k < 500; ++k) {
        game::GameManager::instance()->contact.point = {-200.0f + float((k * 37) % 400), -140.0f + float((k * 53) % 160)};
        tiger->onCollisionWithSponge();
        frame();
    }
    std::vector<GameObject*> tools;
    collectTools(*obj("Mirror")->parent(), tools);
    EXPECT_EQ(tools.size(), 7u);  // mirror, picker, brush, lotion, sponge, shower, towel
    for (GameObject* t : tools) {
        SCOPED_TRACE(t->name());
        EXPECT_GE(std::min(t->size().x, t->size().y), 120.0f) << "a touch target of at least 120 units";
        t->setActive(true);
    }
    show(obj("TeethPopup"));
    show(obj("WaterVapors"));
    std::set<std::string> under;
    collectUnderBanner(w, *obj("Mirror")->parent(), bannerStrip(), under);
    EXPECT_TRUE(under.empty()) << joined(under);
}

}  // namespace
}  // namespace paw::test
