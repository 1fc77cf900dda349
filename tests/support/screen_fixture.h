// SPDX-License-Identifier: MIT
#pragma once
// A treatment screen in-process, for tests that read the screen's own state: the game
// scene loaded on one screen, frames ticked one by one, the end-to-end player scripts
// fed to the input system as the runner feeds them, and hand-made drags.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/runtime/script.h"
#include "engine/runtime/script_player.h"
#include "engine/store/settings.h"
#include "game/shell/navigation_manager.h"

namespace paw::test {

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    World w;

    void TearDown() override { game::NavigationManager::setLaunchOverride(std::nullopt); }

    /// A fresh store preset to `flags`, the game scene on `scene`; returns the screen's
    /// component on the template root named `root`.
    template <class View>
    View* openScreen(game::GameScene scene, const std::string& root, std::initializer_list<std::pair<const char*, int>> flags) {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        for (auto& [key, value] : flags) Settings::get().setInt(key, value);
        Trace::get().clearRecent();
        game::NavigationManager::setLaunchOverride(scene);
        w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
        w.loadSceneNow(1);
        w.tick(kFrame);
        root_ = w.find(root);
        rootName_ = root;
        View* view = root_ ? root_->getComponent<View>() : nullptr;
        EXPECT_NE(view, nullptr) << root;
        return view;
    }
    /// After the screen was replaced: `obj` looks under the new template root named `root`.
    void followScreen(const std::string& root) {
        root_ = w.find(root);
        rootName_ = root;
    }
    double now() const { return w.time().time(); }
    void runUntil(double t) {
        while (now() + 1e-9 < t) frame();
    }
    GameObject* obj(const std::string& path) {
        GameObject* o = root_ ? root_->findChild(path) : nullptr;
        if (!o) throw std::runtime_error("no object " + rootName_ + "/" + path);
        return o;
    }
    Vec2 at(const std::string& path) { return obj(path)->position().xy(); }

    // --- the player: script actions as the runner applies them -------------------------
    ScriptPlayer player{w, ScriptPlayer::Hooks{{}, {}, {}, [](const ScriptAction& a, const std::string& object) {
                                                  ADD_FAILURE() << "script line " << a.line << ": no object " << object;
                                              }}};

    /// Queues a stretch script, its times counted from `offset`.
    void play(const std::string& name, double offset) {
        player.add(loadScript(std::string(PAW_SOURCE_DIR) + "/tests/e2e/scripts/" + name + ".jsonl"), offset);
    }
    void frame() {
        player.applyDue();
        w.tick(kFrame);
    }

    /// A hand-made drag: press on `from`, glide to each point in turn, let go.
    void drag(Vec2 from, std::initializer_list<Vec2> path, bool release = true) {
        press(from);
        for (Vec2 p : path) glide(p);
        if (release) this->release(pointer_);
    }
    void press(Vec2 p) {
        w.service<InputSystem>().pointerDown(0, p);
        frame();
        pointer_ = p;
    }
    /// Eight frames from where the pointer is to `p`.
    void glide(Vec2 p) {
        for (int i = 1; i <= 8; ++i) {
            w.service<InputSystem>().pointerMove(0, pointer_ + (p - pointer_) * (static_cast<float>(i) / 8));
            frame();
        }
        pointer_ = p;
    }
    void release(Vec2 p) {
        w.service<InputSystem>().pointerUp(0, p);
        frame();
    }

    int eventsNamed(const char* kind, const char* key, const std::string& value) {
        int n = 0;
        for (auto& e : Trace::get().recent()) n += e["ev"] == kind && e[key] == value;
        return n;
    }
    int stepsNamed(const std::string& name) { return eventsNamed("step", "name", name); }
    static bool colliderOn(GameObject* o) { return o->getComponent<Collider2D>()->enabled(); }

private:
    GameObject* root_ = nullptr;
    std::string rootName_;
    Vec2 pointer_;
};

}  // namespace paw::test
