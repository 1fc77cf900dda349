// SPDX-License-Identifier: MIT
// Cost of one frame of the tween service with many animations running: the mix the
// screens use (moves, scalings, rotations and shakes, all ping-ponging so none ends).
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"

namespace {

using namespace paw;

void BM_TweenAdvanceFrame(benchmark::State& state) {
    World world(1);
    TweenService& tweens = world.service<TweenService>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& o = *world.createObject("animated");
        const float f = static_cast<float>(i);
        switch (i % 4) {
            case 0:
                tweens.moveTo(o, {f, -f}, 1.5f, Ease::easeInBack, LoopType::pingPong);
                break;
            case 1:
                tweens.scaleTo(o, {2, 2, 0}, 1.0f, Ease::easeInBounce, LoopType::pingPong);
                break;
            case 2:
                tweens.rotateTo(o, -4, 2.0f, Ease::linear, LoopType::pingPong);
                break;
            case 3:
                tweens.shakePosition(o, {5, 5, 5}, 1.0f, Ease::easeInCubic, LoopType::pingPong);
                break;
        }
    }
    for (auto _ : state) {
        tweens.advance(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(tweens.count());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenAdvanceFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
