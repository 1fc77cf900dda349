// SPDX-License-Identifier: MIT
// A dragged tool swept every frame across a row of spots: contacts begin, stay and
// end. Reports the time of one headless frame and the heap allocations it makes
// (counted by bench/support/alloc_counter).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace paw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpots = 10;

class Counter : public Component, public CollisionHandler {
    PAW_CLASS(Counter)
public:
    long begins = 0, stays = 0, ends = 0;
    float lastX = 0;
    void onCollisionEnter2D(const Collision2D& c) override {
        ++begins;
        if (!c.contacts.empty()) lastX = c.contacts[0].point.x;  // reads the points like the game does
    }
    void onCollisionStay2D(const Collision2D& c) override {
        ++stays;
        if (!c.contacts.empty()) lastX = c.contacts[0].point.x;
    }
    void onCollisionExit2D(const Collision2D&) override { ++ends; }
};

const ClassInfo& Counter::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Counter>("ContactBenchCounter").base<Component>();
    return info;
}

struct Scene {
    World world;
    GameObject* tool = nullptr;
    Counter* counter = nullptr;

    Scene() {
        for (int i = 0; i < kSpots; ++i) {
            GameObject* spot = world.createObject("Spot" + std::to_string(i));
            spot->setSize({80, 80});
            spot->setPosition({-450.0f + 100.0f * static_cast<float>(i), 0, 0});
            spot->addComponent<BoxCollider2D>();
            spot->addComponent<Counter>();
            world.awakeTree(*spot);
        }
        tool = world.createObject("Tool");
        tool->setSize({50, 50});
        tool->addComponent<BoxCollider2D>();
        tool->addComponent<Rigidbody2D>()->setGravityScale(0);
        counter = tool->addComponent<Counter>();
        world.awakeTree(*tool);
    }
};

/// Sweeps from one end of the row to the other and back, 8 units a frame.
void BM_ToolSweepsSpots(benchmark::State& state) {
    Scene s;
    float x = -600, dx = 8;
    auto frame = [&] {
        x += dx;
        if (x > 600 || x < -600) dx = -dx;
        s.tool->setPosition({x, 10, 0});
        s.world.tick(kFrame);
    };
    for (int i = 0; i < 600; ++i) frame();  // two full sweeps: pools and buffers are warm
    const long allocs0 = paw::bench::allocations();
    const long b0 = s.counter->begins, st0 = s.counter->stays, e0 = s.counter->ends;
    for (auto _ : state) frame();
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(paw::bench::allocations() - allocs0) / n;
    state.counters["begins/frame"] = static_cast<double>(s.counter->begins - b0) / n;
    state.counters["stays/frame"] = static_cast<double>(s.counter->stays - st0) / n;
    state.counters["ends/frame"] = static_cast<double>(s.counter->ends - e0) / n;
}
BENCHMARK(BM_ToolSweepsSpots);

/// A tool rubbing one spot: small moves, the contact stays.
void BM_ToolRubsOneSpot(benchmark::State& state) {
    Scene s;
    int i = 0;
    auto frame = [&] {
        s.tool->setPosition({50.0f + static_cast<float>(i++ % 20), 10, 0});
        s.world.tick(kFrame);
    };
    for (int k = 0; k < 120; ++k) frame();
    const long allocs0 = paw::bench::allocations();
    const long st0 = s.counter->stays;
    for (auto _ : state) frame();
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(paw::bench::allocations() - allocs0) / n;
    state.counters["stays/frame"] = static_cast<double>(s.counter->stays - st0) / n;
}
BENCHMARK(BM_ToolRubsOneSpot);

}  // namespace
}  // namespace paw
