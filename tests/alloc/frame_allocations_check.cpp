// SPDX-License-Identifier: MIT
// Drawing a screen that has been on for a while makes no heap allocation: every
// allocation of this binary is counted at the C allocator (bench/support/alloc_counter),
// so SDL's and the font libraries' count too. Each screen plays ten seconds (or more) drawn
// into a software renderer's surface, as a window is drawn (only where a frame changed); then
// two more seconds are drawn and the frames that allocated counted. A draw path that
// allocates on every frame (a key built in a new string, a scaled copy through a surface
// made per draw) fails here; a rare one-off (a turned copy at an angle not met before,
// SDL re-pointing a texture's blit between the output and a stretch) does not. Besides the
// screens at rest, moments whose animations pass through a new size every frame: the
// reception's card growing in, the cat's treatment card with its stars spinning away.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/cat_treatment_script.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/runtime/script_player.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/screen_registry.h"

namespace paw {
namespace {

const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

struct Screen {
    game::GameScene screen;
    double warmUp;                      // game seconds played and drawn first
    const char* name = nullptr;         // of a panel the taps open, for the test's name
    std::vector<const char*> taps = {};  // buttons tapped, 4.5 s apart from 3.5 s on
    double undrawn = 0;                  // game seconds played before any frame is drawn
    bool catTreatment = false;           // the whole cat treatment played by its script
};

class FrameAllocations : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        Trace::get().setEnabled(false);
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        if (!GetParam().taps.empty()) Settings::get().setInt(game::keys::kGDPR_Consent, 1);  // no consent asked
        game::NavigationManager::setLaunchOverride(GetParam().screen);
    }
    void TearDown() override {
        game::NavigationManager::setLaunchOverride(std::nullopt);
        Settings::install(nullptr);
        Trace::get().setEnabled(true);
    }
};

TEST_P(FrameAllocations, AScreenOnForAWhileDrawsWithoutAllocating) {
    World world;
    world.setContent(std::make_shared<Content>(kContent));
    world.loadSceneNow(1);
    ScriptPlayer player(world);
    for (std::size_t i = 0; i < GetParam().taps.size(); ++i) {
        ScriptAction tap;
        tap.at = 3.5 + 4.5 * double(i);
        tap.kind = ScriptAction::Kind::click;
        tap.object = GetParam().taps[i];
        player.add({tap});
    }
    if (GetParam().catTreatment) player.add(bench::wholeCatTreatment());
    while (world.time().time() < GetParam().undrawn) player.applyDue(), world.tick(kFrame);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(surface && renderer);
    {
        RenderResources resources(kContent);
        WorldRenderer drawer(renderer, resources);
        drawer.setOutputSurface(surface);
        std::vector<SDL_Rect> drawn;
        drawn.reserve(256);
        const auto drawFrame = [&] {
            if (drawer.needsDrawing(world, kW, kH)) drawer.drawChanges(world, kW, kH, false, drawn);
            SDL_RenderFlush(renderer);
        };
        while (world.time().time() < GetParam().warmUp) player.applyDue(), world.tick(kFrame), drawFrame();
        int frames = 0, allocating = 0;
        std::string which;
        for (; frames < 120; ++frames) {
            player.applyDue();
            world.tick(kFrame);
            const long before = bench::allocations();
            bench::watchAllocations(true);  // a breakpoint on bench::allocationWatched shows who
            drawFrame();
            bench::watchAllocations(false);
            const long made = bench::allocations() - before;
            if (made > 0) ++allocating, which += " " + std::to_string(frames) + ":" + std::to_string(made);
        }
        EXPECT_LE(allocating, frames / 10) << "frames that allocated (frame:allocations):" << which;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The career map's next level pulses in translucent triangles, and its shut ones shake.
// The pet selection draws one card plain beside its dimmed copies. The reception's card
// comes at 6.2 s and grows in for half a second; the treatment card's stars burst at 63.9 s.
// The bunny's germs pulse, each turned its own way: every size of the pulse at each turn
// is made once, over the first dozen seconds.
INSTANTIATE_TEST_SUITE_P(Screens, FrameAllocations,
                         ::testing::Values(Screen{game::GameScene::MAINMENU, 10}, Screen{game::GameScene::CATVIEW, 10},
                                           Screen{game::GameScene::DOGVIEW, 10}, Screen{game::GameScene::BUNNYVIEW, 14},
                                           Screen{game::GameScene::TIGERVIEW, 10}, Screen{game::GameScene::PANDAVIEW, 10},
                                           Screen{game::GameScene::UNICORNVIEW, 10},
                                           Screen{game::GameScene::MAINMENU, 14, "CareerMap", {"PlayButton", "CareerModeButton"}},
                                           Screen{game::GameScene::MAINMENU, 14, "PetSelection", {"PlayButton", "PetCareModeButton"}},
                                           Screen{game::GameScene::RECEPTIONView, 6.2, "ReceptionCardGrowingIn"},
                                           Screen{game::GameScene::CATVIEW, 64.2, "TreatmentCardStars", {}, 56, true}),
                         [](const auto& info) {
                             return info.param.name ? std::string(info.param.name) : std::string(game::gameSceneName(info.param.screen));
                         });

}  // namespace
}  // namespace paw
