// SPDX-License-Identifier: MIT
// A window's first frame made ready before the window opens: the sprites asked for from
// a look at the world are exactly those the frame then draws (none made twice, none at
// another size), and the frame looks as it does without asking ahead.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/shell/navigation_manager.h"
#include "tests/support/software_output.h"

namespace paw {
namespace {

const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";
constexpr int kW = 1280, kH = 720;

/// The test's own output size.
struct Output : test::SoftwareOutput {
    explicit Output(RenderResources& resources) : SoftwareOutput(resources, kW, kH) {}
};

/// A first screen: the splash (scene 0), or a screen shown through navigation.
using FirstScreen = std::optional<game::GameScene>;
class FirstFrameSprites : public ::testing::TestWithParam<FirstScreen> {};

TEST_P(FirstFrameSprites, AskedForAheadAreWhatTheFrameDraws) {
    Trace::get().setEnabled(false);
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    game::NavigationManager::setLaunchOverride(GetParam());
    {
        World world;
        world.setContent(std::make_shared<Content>(kContent));
        world.loadSceneNow(GetParam() ? 1 : 0);
        if (GetParam()) world.tick(1.0f / 60.0f);  // navigation shows its first screen on its first frame

        RenderResources ahead(kContent), plain(kContent);  // no disk cache: every sprite is rasterised
        {
            Output look(ahead);  // thrown away, as the window's look before it opens
            const std::vector<WorldRenderer::SpriteRequest> asked = look.drawer->requestSprites(world, kW, kH);
            EXPECT_FALSE(asked.empty());
        }
        Output first(ahead), reference(plain);
        first.draw(world);
        reference.draw(world);
        EXPECT_EQ(first.differingPixels(reference), 0);
        EXPECT_EQ(ahead.svgRasterisations(), plain.svgRasterisations()) << "a sprite asked for at a size the frame did not draw";
    }
    game::NavigationManager::setLaunchOverride(std::nullopt);
    Settings::install(nullptr);
    Trace::get().setEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstFrameSprites,
                         ::testing::Values(FirstScreen{}, FirstScreen{game::GameScene::MAINMENU}, FirstScreen{game::GameScene::CATVIEW}),
                         [](const auto& info) { return info.param ? std::string(game::gameSceneName(*info.param)) : std::string("SPLASH"); });

}  // namespace
}  // namespace paw
