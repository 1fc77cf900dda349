// SPDX-License-Identifier: MIT
// Drawing cost at design resolution on SDL's software renderer (the headless
// screenshot path; the window's hardware renderer is faster): a cleared frame, 60
// emoji sprites drawn from the pre-scaled cache, the same sprites while their size
// changes every frame (every draw a cache miss), and a screen of panels and labels.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/world.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_resources.h"
#include "engine/render/surface_scale.h"

namespace {

using namespace paw;

const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";
const char* kSprites[] = {"cat", "dog", "bunny", "tiger", "panda", "unicorn", "syringe", "bandage", "soap", "bone"};

// Member order matters: offscreen is built from resources, so resources has to be declared before
// it and is destroyed after it. The sprites list holds plain pointers to objects created in world;
// Scene never deletes them itself.
struct Scene {
    World world;
    RenderResources resources{kContent};
    OffscreenRenderer offscreen{resources};
    std::vector<GameObject*> sprites;

    Scene() { world.createObject("Main Camera")->addComponent<Camera>(); }
    void addSprites(int n, float size) {
        for (int i = 0; i < n; ++i) {
            GameObject* o = world.createObject("Sprite");
            // Ten columns, 186 units apart, and a new row every ten sprites: i = 59 lands at x =
            // -840 + 9 * 186 = 834 and y = 420 - 5 * 160 = -380. The integer division i / 10 picks
            // the row, so it must stay inside the float cast.
            o->setLocalPosition({-840.0f + float(i % 10) * 186, 420.0f - float(i / 10) * 160});
            o->setSize({size, size});
            // The name index repeats with the column index, so each column shows one picture and
            // 60 sprites use every picture six times.
            o->addComponent<Image>()->sprite = kSprites[i % 10];
            sprites.push_back(o);
        }
    }
};

void BM_ClearedFrame(benchmark::State& state) {
    Scene s;
    // The scene is built before the loop, so opening the resources and creating the world stay out
    // of the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(s.offscreen.render(s.world));
}
BENCHMARK(BM_ClearedFrame)->Unit(benchmark::kMillisecond);

void BM_SixtySpritesCached(benchmark::State& state) {
    Scene s;
    s.addSprites(60, 140);
    s.offscreen.render(s.world);  // fills the cache
    for (auto _ : state) benchmark::DoNotOptimize(s.offscreen.render(s.world));
}
BENCHMARK(BM_SixtySpritesCached)->Unit(benchmark::kMillisecond);

void BM_SixtySpritesResizedEveryFrame(benchmark::State& state) {
    Scene s;
    s.addSprites(60, 140);
    float size = 100;
    for (auto _ : state) {
        // The first frame draws at 107, then 114 and so on up to 401, after which the size drops
        // back to 100. That gives a cycle of 44 sizes and keeps the drawn area bounded however
        // many iterations run.
        size = size >= 400 ? 100 : size + 7;  // past the size rounding: a new texture each frame
        // The same objects are resized in place, so no object creation is mixed into the frame
        // cost.
        for (GameObject* o : s.sprites) o->setSize({size, size});
        benchmark::DoNotOptimize(s.offscreen.render(s.world));
    }
}
BENCHMARK(BM_SixtySpritesResizedEveryFrame)->Unit(benchmark::kMillisecond);

void BM_PanelsAndLabels(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = s.world.createObject("Panel");
        // Eight columns and five rows: i = 39 lands at x = -800 + 7 * 230 = 810 and y = 400 - 4 *
        // 200 = -400.
        o->setLocalPosition({-800.0f + float(i % 8) * 230, 400.0f - float(i / 8) * 200});
        o->setSize({200, 160});
        Image* im = o->addComponent<Image>();
        // Indices 0, 3, up to 39 become circles, so the screen mixes 14 circles with 26 rounded
        // rectangles.
        im->shape = i % 3 == 0 ? ShapeKind::circle : ShapeKind::roundRect;
        im->color = {0.9f, 0.6f, 0.2f, 0.9f};
        im->outlineWidth = 6;
        im->outlineColor = {0, 0, 0, 1};
        Text* t = o->addComponent<Text>();
        t->text = "Level " + std::to_string(i + 1);
        t->fontSize = 36;
    }
    // One untimed frame first, so work done only on a first draw does not count in the loop.
    s.offscreen.render(s.world);
    for (auto _ : state) benchmark::DoNotOptimize(s.offscreen.render(s.world));
}
BENCHMARK(BM_PanelsAndLabels)->Unit(benchmark::kMillisecond);

void BM_ScaleOneGlyph(benchmark::State& state) {
    RenderResources resources(kContent);
    SDL_Surface* glyph = resources.emojiGlyph("\xF0\x9F\x90\xB1");
    if (!glyph) {
        state.SkipWithError("no emoji font");
        return;
    }
    const int size = int(state.range(0));
    // Multiplying before dividing keeps the integer height close to the 128:136 ratio: 64 gives
    // 60, 140 gives 131 and 400 gives 376. Each result is freed within the pass, so the time
    // includes the release and memory does not grow with the iteration count.
    for (auto _ : state) SDL_FreeSurface(scaleSurface(glyph, size, size * 128 / 136));
}
BENCHMARK(BM_ScaleOneGlyph)->Arg(64)->Arg(140)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
