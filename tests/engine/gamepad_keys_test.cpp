// SPDX-License-Identifier: MIT
// A gamepad drives what the keyboard drives: its events, pushed into a real window's event
// queue, come out as the same keys (the d-pad and a pushed stick move, A presses, B is back,
// the shoulders are Tab and Shift+Tab); a held direction moves once, then again after a pause
// until it is let go, and a stick pushed further within one push is not a second move.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/platform/frontend.h"

namespace paw {
namespace {

TEST(GamepadKeys, ButtonsAndTheStickBecomeTheKeyboardsKeys) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    FrontendOptions options;
    options.contentDir = std::string(PAW_SOURCE_DIR) + "/content";
    auto frontend = makeWindowFrontend(options);
    ASSERT_NE(frontend, nullptr);
    World world;
    InputSystem& input = world.service<InputSystem>();
    const auto deliver = [&](const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
        frontend->pumpEvents(world);
        input.dispatch();
    };
    const auto button = [](Uint8 b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = b;
        return e;
    };
    const auto stick = [](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        return e;
    };
    const struct {
        Uint8 button;
        int key;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputSystem::kLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputSystem::kRight},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, InputSystem::kUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputSystem::kDown},
        {SDL_CONTROLLER_BUTTON_A, InputSystem::kEnter},        {SDL_CONTROLLER_BUTTON_B, InputSystem::kBackKey},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputSystem::kTab}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputSystem::kShiftTab},
    };
    for (const auto& c : buttons) {
        deliver(button(c.button));
        EXPECT_TRUE(input.keyWentDown(c.key)) << int(c.button);
    }

    deliver(stick(SDL_CONTROLLER_AXIS_LEFTX, 30000));
    EXPECT_TRUE(input.keyWentDown(InputSystem::kRight));
    deliver(stick(SDL_CONTROLLER_AXIS_LEFTX, 31000));  // still pushed: no second move
    EXPECT_FALSE(input.keyWentDown(InputSystem::kRight));
    deliver(stick(SDL_CONTROLLER_AXIS_LEFTX, 0));
    deliver(stick(SDL_CONTROLLER_AXIS_LEFTY, 30000));  // SDL's y grows downwards
    EXPECT_TRUE(input.keyWentDown(InputSystem::kDown));
    deliver(stick(SDL_CONTROLLER_AXIS_LEFTY, 1000));  // within the dead zone
    EXPECT_FALSE(input.keyWentDown(InputSystem::kUp) || input.keyWentDown(InputSystem::kDown));

    // A d-pad button let go in the window stops its direction: no move comes after.
    deliver(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    SDL_Event up = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    up.type = SDL_CONTROLLERBUTTONUP;
    deliver(up);
    for (int frame = 0; frame < 60; ++frame) {
        world.tick(1.0f / 60.0f);
        EXPECT_FALSE(input.keyWentDown(InputSystem::kLeft)) << "frame " << frame;
    }
}

TEST(GamepadKeys, AHeldDirectionRepeatsUntilItIsLetGo) {
    World world;
    InputSystem& input = world.service<InputSystem>();
    Gamepad& pad = input.gamepad();
    constexpr float kFrame = 1.0f / 60.0f;
    // Frames in which the arrow went down over `seconds`.
    const auto movesOver = [&](double seconds, int key) {
        int moves = 0;
        for (double t = 0; t < seconds; t += kFrame) {
            world.tick(kFrame);
            moves += input.keyWentDown(key) ? 1 : 0;
        }
        return moves;
    };
    const struct {
        const char* what;
        std::function<void()> push, letGo;
        int key;
    } holds[] = {
        {"d-pad", [&] { pad.buttonDown(Gamepad::kDpadRight); }, [&] { pad.buttonUp(Gamepad::kDpadRight); }, InputSystem::kRight},
        {"stick", [&] { pad.axisMoved(Gamepad::kLeftY, -30000); }, [&] { pad.axisMoved(Gamepad::kLeftY, 0); }, InputSystem::kUp},
    };
    for (const auto& h : holds) {
        SCOPED_TRACE(h.what);
        h.push();
        EXPECT_EQ(movesOver(Gamepad::kRepeatDelay - 0.05, h.key), 1) << "one move, then a pause";
        // Then a move every kRepeatEvery seconds while held.
        EXPECT_NEAR(movesOver(1.0, h.key), 1.0 / Gamepad::kRepeatEvery, 2);
        h.letGo();
        EXPECT_EQ(movesOver(1.0, h.key), 0);
    }
}

}  // namespace
}  // namespace paw
