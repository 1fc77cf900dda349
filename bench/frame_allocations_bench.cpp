// SPDX-License-Identifier: MIT
// Heap allocations per drawn frame on every screen, in a window: the window frontend
// the game uses (SDL's dummy video driver, so the software renderer drawing into the
// window's surface, as on a machine without a graphics device), 1280x720. Each screen
// plays its entrance and a few seconds of idle motion first, so every size its
// animations reach is cached; then each iteration advances the world 1/60 s and
// presents a frame, and the allocations made while presenting (every allocator: the
// C allocator is counted, whoever calls it) are counted in each frame that was drawn.
// "allocs/frame" is their median over the drawn frames (a steady frame), "allocs_mean"
// their mean (with the one-off costs: a font opened, a turned copy made); "drawn" the share of
// frames drawn (a frame in which nothing changed is not redrawn); "tick_allocs" is
// what the world's own step allocated per frame, for comparison; "whole_median" and
// "whole_allocs" (the mean) what a renderer drawing every frame whole into a surface
// allocates per frame (so a screen on which nothing moves is measured too).
// Besides every screen at rest: the menu's panels, the reception with its card up and while it comes in
// (a card growing draws its labels at a new size each frame: a one-off, not a steady
// frame), the tiger's bath with a full sponge pass of bubbles, the cat's
// treatment card with its stamp and stars (the whole treatment played up to it), and the
// race before its start and running.
//   build/paw_bench --benchmark_filter=FrameAllocations
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/cat_treatment_script.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/frontend.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/runtime/script_player.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/animals/tiger/tiger_view.h"
#include "game/racing/game_play_manager.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/screen_registry.h"

namespace {

using namespace paw;

constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

/// What is measured: a scene, played to a moment and drawn from a little before it.
struct Scenario {
    int scene = 1;                                        // the scene's build index
    game::GameScene screen = game::GameScene::MAINMENU;   // the game scene's screen (scene 1 only)
    double warmUp = 6.0;                                  // game time by which the measured frames start
    std::function<void()> settings;                       // stored before the scene loads
    std::vector<ScriptAction> script;                     // a player's input throughout
    double playedUndrawn = 0;                             // game time played before any frame is drawn
    std::function<void(World&)> prepare;                  // then this (ticks of its own, undrawn)
    std::function<void()> eachFrame;                      // before every later tick (a player's moves)
};

void frameAllocations(benchmark::State& state, const Scenario& scenario) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Trace::get().setEnabled(false);
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    if (scenario.settings) scenario.settings();
    game::NavigationManager::setLaunchOverride(scenario.screen);
    {
        World world;
        world.setContent(std::make_shared<Content>(kContent));
        try {
            world.loadSceneNow(scenario.scene);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        ScriptPlayer player(world);
        player.add(scenario.script);
        while (world.time().time() < scenario.playedUndrawn) {
            player.applyDue();
            world.tick(kFrame);
        }
        if (scenario.prepare) scenario.prepare(world);
        FrontendOptions options;
        options.contentDir = kContent;
        auto frontend = makeWindowFrontend(options);
        if (!frontend) {
            state.SkipWithError("no window");
            return;
        }
        while (world.time().time() < scenario.warmUp) {
            frontend->pumpEvents(world);
            player.applyDue();
            if (scenario.eachFrame) scenario.eachFrame();
            world.tick(kFrame);
            frontend->present(world);
        }
        // A renderer that draws every frame whole, into a surface: the allocations of
        // drawing itself, also on a screen where nothing moves.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        RenderResources resources(kContent);
        std::optional<WorldRenderer> whole(std::in_place, renderer, resources);
        whole->setOutputSurface(surface);
        for (int i = 0; i < 40; ++i) whole->draw(world, 1280, 720), SDL_RenderFlush(renderer);
        const bool watch = std::getenv("PAW_WATCH_ALLOCATIONS") != nullptr;
        long drawAllocs = 0, tickAllocs = 0, wholeAllocs = 0, drawn = 0, frames = 0;
        std::vector<long> drawnFrames, wholeFrames;
        drawnFrames.reserve(1 << 16), wholeFrames.reserve(1 << 16);
        for (auto _ : state) {
            frontend->pumpEvents(world);
            player.applyDue();
            if (scenario.eachFrame) scenario.eachFrame();
            const long a0 = bench::allocations();
            world.tick(kFrame);
            const long a1 = bench::allocations();
            bench::watchAllocations(watch);
            const bool wasDrawn = frontend->present(world);
            const long a2 = bench::allocations();
            whole->draw(world, 1280, 720);
            SDL_RenderFlush(renderer);
            bench::watchAllocations(false);
            wholeAllocs += bench::allocations() - a2;
            wholeFrames.push_back(bench::allocations() - a2);
            tickAllocs += a1 - a0;
            if (wasDrawn) drawAllocs += a2 - a1, ++drawn, drawnFrames.push_back(a2 - a1);
            ++frames;
        }
        const auto median = [](std::vector<long>& v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            return double(v[v.size() / 2]);
        };
        state.counters["allocs/frame"] = median(drawnFrames);
        state.counters["allocs_mean"] = drawn ? double(drawAllocs) / double(drawn) : 0.0;
        state.counters["whole_median"] = median(wholeFrames);
        state.counters["drawn"] = frames ? double(drawn) / double(frames) : 0.0;
        state.counters["tick_allocs"] = frames ? double(tickAllocs) / double(frames) : 0.0;
        state.counters["whole_allocs"] = frames ? double(wholeAllocs) / double(frames) : 0.0;
        whole.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    game::NavigationManager::setLaunchOverride(std::nullopt);
    Settings::install(nullptr);
    Trace::get().setEnabled(true);
}

Scenario onScreen(game::GameScene screen, double warmUp = 6.0) {
    Scenario s;
    s.screen = screen;
    s.warmUp = warmUp;
    return s;
}

void BM_FrameAllocationsSplash(benchmark::State& state) {
    Scenario s = onScreen(game::GameScene::MAINMENU, 0.5);
    s.scene = 0;
    frameAllocations(state, s);
}
BENCHMARK(BM_FrameAllocationsSplash)->Iterations(120);  // the splash holds for 4 s

// Every screen after its entrance. The reception is measured from 2 s, while its door
// opens and the patient walks in (its card comes at 6.2 s and the cat's room follows at
// 9.7 s: the card has its own two below).
void BM_FrameAllocations(benchmark::State& state) {
    const auto screen = static_cast<game::GameScene>(state.range(0));
    state.SetLabel(game::gameSceneName(screen));
    frameAllocations(state, onScreen(screen, screen == game::GameScene::RECEPTIONView ? 2.0 : 6.0));
}
BENCHMARK(BM_FrameAllocations)->DenseRange(0, int(game::kScreenCount) - 1)->Iterations(240);

ScriptAction tap(double at, const char* object) {
    ScriptAction a;
    a.at = at;
    a.kind = ScriptAction::Kind::click;
    a.object = object;
    return a;
}

// The menu once its consent has been given (the rows above show it asked, on a first
// start), and its panels opened by taps as a player opens them: the career map (the next
// level pulsing, shut ones shaking), the pet selection, the shop and the grown-up's gate.
struct MenuPanel {
    const char* name;
    std::vector<ScriptAction> taps;
    double warmUp;
};
const MenuPanel kPanels[] = {
    {"menu", {}, 6.0},
    {"career map", {tap(3.5, "PlayButton"), tap(8.0, "CareerModeButton")}, 10.5},
    {"pet selection", {tap(3.5, "PlayButton"), tap(8.0, "PetCareModeButton")}, 10.5},
    {"shop", {tap(4.2, "ShopButton")}, 6.5},
    {"grown-up's gate", {tap(4.2, "ShopButton"), tap(4.5, "BuyButton")}, 6.5},
};

void BM_FrameAllocationsMenuPanel(benchmark::State& state) {
    const MenuPanel& panel = kPanels[state.range(0)];
    state.SetLabel(panel.name);
    Scenario s = onScreen(game::GameScene::MAINMENU, panel.warmUp);
    s.settings = [] { Settings::get().setInt(game::keys::kGDPR_Consent, 1); };
    s.script = panel.taps;
    frameAllocations(state, s);
}
BENCHMARK(BM_FrameAllocationsMenuPanel)->DenseRange(0, int(std::size(kPanels)) - 1)->Iterations(240);

void BM_FrameAllocationsReceptionCard(benchmark::State& state) {
    frameAllocations(state, onScreen(game::GameScene::RECEPTIONView, 7.4));
}
BENCHMARK(BM_FrameAllocationsReceptionCard)->Iterations(120);  // up to 9.4 s

void BM_FrameAllocationsReceptionCardComing(benchmark::State& state) {
    frameAllocations(state, onScreen(game::GameScene::RECEPTIONView, 6.2));
}
BENCHMARK(BM_FrameAllocationsReceptionCardComing)->Iterations(45);

void BM_FrameAllocationsRace(benchmark::State& state) {
    Scenario s;
    s.scene = 2;
    frameAllocations(state, s);
}
BENCHMARK(BM_FrameAllocationsRace)->Iterations(240);  // before the start: nothing moves

// The race running, past the countdown and the first animals: it jumps each hurdle as it
// comes and takes the second life whenever the race stops, so it runs on.
void BM_FrameAllocationsRaceRunning(benchmark::State& state) {
    Scenario s;
    s.scene = 2;
    game::GamePlayManager* gm = nullptr;
    GameObject* runner = nullptr;
    World* race = nullptr;
    s.prepare = [&](World& world) {
        world.tick(kFrame);
        race = &world;
        gm = world.find("GamePlayManager")->getComponent<game::GamePlayManager>();
        runner = gm->runner();
        gm->StartGamePlay();
        s.warmUp = world.time().time() + 20.0;
    };
    s.eachFrame = [&] {
        if (!gm) return;
        if (gm->stopped()) {
            Settings::get().setInt(game::keys::kSecondLife, 1);
            gm->ResumeGamePlay();
        }
        const float x = runner->position().x;
        for (const auto& root : race->rootObjects()) {
            const GameObject* r = root.get();
            if (r->tag() != "Hurdle" || r->destroyRequested()) continue;
            const float ahead = r->position().x - x;
            if (ahead > 0 && ahead < 260) gm->jumpPlayer();
        }
    };
    frameAllocations(state, s);
}
BENCHMARK(BM_FrameAllocationsRaceRunning)->Iterations(240);

// The tiger's bath in career level 16 (it starts at the lotion bottle) after a full
// sponge pass: the most bubbles the bath holds, and the background bubbles rising.
void BM_FrameAllocationsBathBubbles(benchmark::State& state) {
    Scenario s = onScreen(game::GameScene::TIGERVIEW);
    s.settings = [] {
        Settings::get().setInt("CareerMode", 1);
        Settings::get().setInt("LevelPlayID", 16);
    };
    s.playedUndrawn = 1.0;
    s.prepare = [&s, &state](World& world) {
        auto* screen = world.findObjectOfType<game::TigerView>();
        if (!screen) return;
        for (int k = 0; k < screen->bath().spongeGoal; ++k) {
            if (auto* gm = game::GameManager::instance()) {
                gm->contact.point = {-200.0f + float((k * 37) % 400), -150.0f + float((k * 53) % 160)};
            }
            screen->onCollisionWithSponge();
            world.tick(kFrame);
        }
        s.warmUp = world.time().time() + 1.5;
        state.counters["bubbles"] = double(screen->spawner()->alive());
    };
    frameAllocations(state, s);
}
BENCHMARK(BM_FrameAllocationsBathBubbles)->Iterations(240);

// The cat's treatment card: the stamp comes down at 63.6 s and the stars burst at 63.9 s.
void BM_FrameAllocationsCelebration(benchmark::State& state) {
    Scenario s = onScreen(game::GameScene::CATVIEW, 64.0);
    s.script = bench::wholeCatTreatment();
    s.playedUndrawn = 62.5;
    frameAllocations(state, s);
}
BENCHMARK(BM_FrameAllocationsCelebration)->Iterations(120);  // up to 66 s, before the card goes

}  // namespace
