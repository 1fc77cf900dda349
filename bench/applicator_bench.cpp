// SPDX-License-Identifier: MIT
// A tool dragged by the pointer across a row of spots on the cat screen's rules:
// contacts begin, persist and end while the applicator follows the finger. Reports
// the time of one headless frame and the heap allocations it makes.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/store/settings.h"
#include "game/shell/game_manager.h"
#include "game/treatment/applicator_listener.h"

namespace paw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpots = 10;

void BM_DragToolAcrossSpots(benchmark::State& state) {
    Trace::get().setEnabled(false);
    World w(1);
    GameObject* cam = w.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    GameObject* gm = w.createObject("GameManager");
    gm->addComponent<game::GameManager>()->currentScene = "CatView";
    GameObject* tool = w.createObject("RashBrush");
    tool->setTag("rashbrush");
    tool->setSize({100, 100});
    tool->setPosition({-900, 0, 0});
    tool->addComponent<Image>();
    tool->addComponent<BoxCollider2D>();
    tool->addComponent<Rigidbody2D>()->setGravityScale(0);
    tool->addComponent<game::ApplicatorListener>();
    for (int i = 0; i < kSpots; ++i) {
        GameObject* spot = w.createObject("Rash" + std::to_string(i));
        spot->setTag("rashes");
        spot->setSize({80, 80});
        spot->setPosition({-800.0f + 170.0f * i, 0, 0});
        spot->addComponent<BoxCollider2D>();
    }
    for (GameObject* r : w.roots()) w.awakeTree(*r);
    w.tick(kFrame);
    InputSystem& in = w.service<InputSystem>();
    in.pointerDown(0, {-900, 0});
    w.tick(kFrame);
    float x = -900;
    float dir = 1;
    auto step = [&] {
        x += dir * 12.0f;  // about 12 frames per spot: a few persist steps each
        if (x > 900 || x < -900) dir = -dir;
        in.pointerMove(0, {x, 0});
        w.tick(kFrame);
    };
    for (int i = 0; i < 400; ++i) step();  // warm up every buffer
    const long before = bench::allocations();
    long frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
    Trace::get().setEnabled(true);
}
BENCHMARK(BM_DragToolAcrossSpots);

}  // namespace
}  // namespace paw
