// SPDX-License-Identifier: MIT
// A press and release on a shut button runs its refused click (so it can say why
// nothing happens); an open button clicks as before, and a release away from a
// button runs neither.
#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "tests/support/hook_recorder.h"

namespace paw::test {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(ShutButton, RefusedClickOnlyWhenShutAndReleasedOverIt) {
    struct Case {
        const char* name;
        bool interactable;
        Vec2 releaseAt;
        int clicks, refused;
    };
    const Case cases[] = {
        {"open, released over it", true, {0, 0}, 1, 0},
        {"shut, released over it", false, {0, 0}, 0, 1},
        {"shut, released away from it", false, {600, 0}, 0, 0},
        {"open, released away from it", true, {600, 0}, 0, 0},
    };
    Content fixtures{std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* cam = w.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        GameObject* root = w.instantiate(*fixtures.templateNamed("shut_button"));
        auto* button = root->findChild("Button")->getComponent<Button>();
        button->interactable = c.interactable;
        auto* hooks = root->getComponent<HookRecorder>();
        w.tick(kFrame);
        InputSystem& in = w.service<InputSystem>();
        in.pointerDown(0, {0, 0});
        w.tick(kFrame);
        EXPECT_EQ(button->pressed(), c.interactable) << "only an open button looks pressed";
        in.pointerUp(0, c.releaseAt);
        w.tick(kFrame);
        EXPECT_EQ(hooks->count("click"), c.clicks);
        EXPECT_EQ(hooks->count("refused"), c.refused);
    }
}

}  // namespace
}  // namespace paw::test
