// SPDX-License-Identifier: MIT
// Which camera a root is seen through: a canvas without a camera stays put while the
// main camera scrolls, other roots scroll with it, presses hit what is drawn where it
// is drawn, and a camera moved on the fixed step is drawn between its last two steps.
#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/draw_order.h"

namespace paw {
namespace {

class Scroller : public Component {
    PAW_CLASS(Scroller)
public:
    void fixedUpdate() override {
        Vec3 p = gameObject()->position();
        gameObject()->setPosition({p.x + 10, p.y, p.z});  // 500 units a second
    }
};

const ClassInfo& Scroller::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Scroller>("CameraViewTestScroller").base<Component>();
    return info;
}

struct Scene {
    World world;
    GameObject* camera = world.createObject("Main Camera");
    GameObject* hud = world.createObject("Hud");
    GameObject* button = world.createObject("Pause", hud);
    GameObject* track = world.createObject("Track");
    GameObject* item = world.createObject("Item", track);

    Scene() {
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        hud->addComponent<Canvas>()->sortingOrder = 10;
        button->setSize({120, 120});
        button->setLocalPosition({800, 400, 0});
        button->addComponent<Image>();
        item->setSize({100, 100});
        item->setLocalPosition({1000, 0, 0});
        item->addComponent<Image>();
        for (GameObject* r : {camera, hud, track}) world.awakeTree(*r);
    }
};

TEST(CameraView, ScreenSpaceCanvasesStayPutWhileTheWorldScrolls) {
    Scene s;
    s.camera->setPosition({1000, 0, 0});
    InputSystem& in = s.world.service<InputSystem>();
    EXPECT_EQ(viewOf(s.world, *s.hud), RootView{});
    EXPECT_EQ(viewOf(s.world, *s.track).position, (Vec2{1000, 0}));
    EXPECT_EQ(in.hitTest({800, 400}), s.button);  // where the button is drawn
    EXPECT_EQ(in.hitTest({0, 0}), s.item);        // the item, scrolled to the centre
    EXPECT_EQ(in.hitTest({-1000 + 40, 0}), nullptr);

    // A canvas given the camera scrolls with it.
    s.hud->getComponent<Canvas>()->setWorldCamera(s.camera->getComponent<Camera>());
    EXPECT_EQ(in.hitTest({800, 400}), nullptr);
    EXPECT_EQ(in.hitTest({800 - 1000, 400}), s.button);
    // ... until that camera goes: then it is in screen space again.
    s.world.destroy(s.camera);
    s.world.tick(0.01f);
    EXPECT_EQ(viewOf(s.world, *s.hud), RootView{});
}

TEST(CameraView, ACameraMovedOnTheFixedStepIsDrawnBetweenItsSteps) {
    Scene s;
    s.camera->addComponent<Scroller>();
    s.world.awakeTree(*s.camera);
    const Camera* cam = s.camera->getComponent<Camera>();
    // 60 frames a second against a 50 a second step: the drawn position moves on
    // evenly (500 / 60 units a frame) while the camera itself jumps by 10 or 0.
    for (int i = 0; i < 3; ++i) s.world.tick(1.0f / 60);  // the scroller has started and moved
    float last = cam->drawnPosition().x;
    for (int i = 0; i < 30; ++i) {
        s.world.tick(1.0f / 60);
        const float drawn = cam->drawnPosition().x;
        EXPECT_NEAR(drawn - last, 500.0f / 60, 0.6f) << "frame " << i;
        EXPECT_LE(drawn, s.camera->position().x);
        EXPECT_GE(drawn, s.camera->position().x - 10);
        last = drawn;
    }
    // A camera that stands is drawn exactly where it is.
    s.camera->getComponent<Scroller>()->setEnabled(false);
    s.world.tick(0.05f);
    EXPECT_EQ(cam->drawnPosition(), s.camera->position().xy());
}

}  // namespace
}  // namespace paw
