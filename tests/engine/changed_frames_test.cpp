// SPDX-License-Identifier: MIT
// A window's frame drawn only where it changed: the walk that tells a changed frame
// from a still one, the rectangles drawn again, and that a frame drawn piece by piece
// looks exactly like the same frame drawn whole, on the real screens in motion.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <optional>

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/frontend.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/shell/navigation_manager.h"
#include "tests/support/software_output.h"

namespace paw {
namespace {

const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";
constexpr int kW = 640, kH = 360;

/// The test's own output size.
struct Output : test::SoftwareOutput {
    explicit Output(RenderResources& resources) : SoftwareOutput(resources, kW, kH) {}
};

long area(const std::vector<SDL_Rect>& rects) {
    long a = 0;
    for (const SDL_Rect& r : rects) a += long(r.w) * r.h;
    return a;
}

TEST(ChangedFrames, AStillFrameIsNotDrawnAgainAndAChangeRedrawsOnlyItsPlace) {
    World world;
    GameObject* camera = world.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<Camera>();
    GameObject* left = world.createObject("Left");
    left->setLocalPosition({-600, 0, 0});
    left->setSize({100, 100});
    Image* leftImage = left->addComponent<Image>();
    GameObject* right = world.createObject("Right");
    right->setLocalPosition({600, 0, 0});
    right->setSize({100, 100});
    right->addComponent<Image>()->color = {1, 0, 0, 1};

    RenderResources resources(kContent);
    Output out(resources);
    std::vector<SDL_Rect> drawn;
    ASSERT_TRUE(out.drawer->needsDrawing(world, kW, kH));
    out.drawer->drawChanges(world, kW, kH, false, drawn);
    EXPECT_EQ(area(drawn), long(kW) * kH);  // the first frame is drawn whole
    // Still: a few frames more (settling), then none at all.
    int frames = 0;
    while (out.drawer->needsDrawing(world, kW, kH) && frames < 100) {
        out.drawer->drawChanges(world, kW, kH, false, drawn);
        EXPECT_TRUE(drawn.empty());
        ++frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_FALSE(out.drawer->needsDrawing(world, kW, kH));

    // A colour change on the left: drawn again there only, about its 34x34 pixels.
    leftImage->color = {0, 1, 0, 1};
    ASSERT_TRUE(out.drawer->needsDrawing(world, kW, kH));
    out.drawer->drawChanges(world, kW, kH, false, drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_LT(drawn[0].x + drawn[0].w, kW / 2);
    EXPECT_LT(area(drawn), 60L * 60);
    // A move: both where it was and where it is now.
    left->setLocalPosition({-300, 0, 0});
    ASSERT_TRUE(out.drawer->needsDrawing(world, kW, kH));
    out.drawer->drawChanges(world, kW, kH, false, drawn);
    EXPECT_EQ(drawn.size(), 2u);
    // Asked for whole (the window lost its picture): all of it.
    ASSERT_TRUE(out.drawer->needsDrawing(world, kW, kH));
    out.drawer->drawChanges(world, kW, kH, true, drawn);
    EXPECT_EQ(area(drawn), long(kW) * kH);

    // The same picture as one renderer drawing every frame whole.
    Output whole(resources);
    whole.drawer->draw(world, kW, kH);
    SDL_RenderFlush(whole.renderer);
    SDL_RenderFlush(out.renderer);
    EXPECT_EQ(out.differingPixels(whole), 0);
}

/// A camera and one object with a sprite, drawn by a software renderer into a surface.
struct OneSprite {
    World world;
    GameObject* object = nullptr;
    explicit OneSprite(const std::string& sprite) {
        GameObject* camera = world.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        object = world.createObject("Sprite");
        object->setSize({200, 200});
        object->addComponent<Image>()->sprite = sprite;
    }
};

void drawUntilStill(Output& out, World& world) {
    std::vector<SDL_Rect> drawn;
    for (int frame = 0; frame < 100 && out.drawer->needsDrawing(world, kW, kH); ++frame) {
        out.drawer->drawChanges(world, kW, kH, false, drawn);
    }
}

TEST(ChangedFrames, APictureDrawnPlainBesideItsTintedCopiesLooksTheSameFromItsTwins) {
    // One sprite drawn plain, dimmed and faded in every frame: after a few such frames
    // the tinted draws go to twins of its texture (so SDL keeps one blit mapping each).
    // Every frame must look like the same frame drawn by a renderer that has no twins.
    OneSprite scene("modeCard");
    scene.object->setLocalPosition({-400, 0, 0});
    const auto copy = [&](const char* name, float x, Color tint) {
        GameObject* o = scene.world.createObject(name);
        o->setLocalPosition({x, 0, 0});
        o->setSize({200, 200});
        Image* image = o->addComponent<Image>();
        image->sprite = "modeCard";
        image->color = tint;
    };
    copy("Dimmed", 0, {0.75f, 0.75f, 0.75f, 1});
    copy("Faded", 400, {1, 1, 1, 0.5f});
    RenderResources resources(kContent);
    Output kept(resources);
    for (int frame = 0; frame < 6; ++frame) kept.draw(scene.world);
    Output fresh(resources);
    fresh.draw(scene.world);
    EXPECT_GT(kept.drawer->cachedTextures(), fresh.drawer->cachedTextures());  // the twins were made and used
    EXPECT_EQ(kept.differingPixels(fresh), 0);
}

TEST(ChangedFrames, TwoChangesCornerToCornerAreDrawnAsPiecesThatDoNotOverlap) {
    // Two squares whose corners meet: their union is twice what they cover, so it is
    // not drawn as one rectangle; the pieces drawn must not overlap (a translucent
    // draw made twice would show) and must look like the frame drawn whole.
    World world;
    GameObject* camera = world.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<Camera>();
    std::vector<Image*> images;
    for (float at : {-150.0f, 150.0f}) {
        GameObject* square = world.createObject("Square");
        square->setLocalPosition({at, at, 0});
        square->setSize({300, 300});
        images.push_back(square->addComponent<Image>());
        images.back()->color = {0.2f, 0.4f, 0.9f, 0.6f};
    }
    RenderResources resources(kContent);
    Output out(resources);
    drawUntilStill(out, world);
    for (Image* image : images) image->color = {0.9f, 0.3f, 0.1f, 0.7f};
    std::vector<SDL_Rect> drawn;
    ASSERT_TRUE(out.drawer->needsDrawing(world, kW, kH));
    out.drawer->drawChanges(world, kW, kH, false, drawn);
    ASSERT_GE(drawn.size(), 2u);
    SDL_Rect bounds = drawn[0];
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SDL_UnionRect(&bounds, &drawn[i], &bounds);
        for (std::size_t j = i + 1; j < drawn.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&drawn[i], &drawn[j]));
    }
    EXPECT_LT(area(drawn) * 3, long(bounds.w) * bounds.h * 2);
    Output whole(resources);
    whole.drawer->draw(world, kW, kH);
    SDL_RenderFlush(whole.renderer);
    SDL_RenderFlush(out.renderer);
    EXPECT_EQ(out.differingPixels(whole), 0);
}

TEST(ChangedFrames, ATurnWithinOneCachedStepOrAMoveUnderAPixelDrawsNothingAgain) {
    OneSprite scene("modeCard");
    scene.object->setLocalRotation(10.0f);
    RenderResources resources(kContent);
    Output out(resources);
    drawUntilStill(out, scene.world);
    ASSERT_FALSE(out.drawer->needsDrawing(scene.world, kW, kH));

    // Turned copies are kept by steps of half a degree: a tenth of a degree shows the same one.
    scene.object->setLocalRotation(10.1f);
    EXPECT_FALSE(out.drawer->needsDrawing(scene.world, kW, kH));
    scene.object->setLocalRotation(10.4f);
    EXPECT_TRUE(out.drawer->needsDrawing(scene.world, kW, kH));

    // Upright and at its own size, a copy lands on whole pixels: a tenth of a pixel
    // (a third of a design unit at this output's scale) lands on the same ones.
    scene.object->setLocalRotation(0);
    scene.object->setLocalPosition({0.1f, 0, 0});
    drawUntilStill(out, scene.world);
    scene.object->setLocalPosition({0.4f, 0, 0});
    EXPECT_FALSE(out.drawer->needsDrawing(scene.world, kW, kH));
    scene.object->setLocalPosition({3.0f, 0, 0});
    EXPECT_TRUE(out.drawer->needsDrawing(scene.world, kW, kH));
}

TEST(ChangedFrames, AScaledCopyFromTheKeptScaledTextureLooksLikeSdlScalingIt) {
    // A size that keeps changing is drawn from a rounded texture, scaled as it is
    // copied: by SDL the first times a size is drawn, from a kept scaled texture once
    // the size keeps coming back. The two must give the same pixels.
    OneSprite scene("modeCard");
    scene.object->setLocalPosition({-37.3f, 21.7f, 0});
    RenderResources resources(kContent);
    Output out(resources);
    const auto frameAt = [&](float size) {
        scene.object->setSize({size, size * 0.9f});
        out.drawer->draw(scene.world, kW, kH);
        SDL_RenderFlush(out.renderer);
        std::vector<std::uint32_t> pixels(std::size_t(kW) * kH);
        for (int y = 0; y < kH; ++y) {
            std::memcpy(&pixels[std::size_t(y) * kW], static_cast<const std::uint8_t*>(out.surface->pixels) + y * out.surface->pitch,
                        std::size_t(kW) * 4);
        }
        return pixels;
    };
    frameAt(300);  // drawn at its own size; the sizes close to it that follow are not settled
    const float sizes[] = {309, 303, 311, 306};
    std::vector<std::vector<std::uint32_t>> bySdl;
    for (float size : sizes) bySdl.push_back(frameAt(size));
    const std::size_t before = out.drawer->cachedTextures();
    // A size is kept once it has come back in a few frames (a tween passing through it
    // twice is not): the later rounds draw from kept textures.
    for (int round = 2; round <= 5; ++round) {
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            EXPECT_EQ(frameAt(sizes[i]), bySdl[i]) << "size " << sizes[i] << ", round " << round;
        }
    }
    EXPECT_GE(out.drawer->cachedTextures(), before + 3);  // the kept scaled textures were used
}

TEST(ChangedFrames, WhatAnOpaquePictureHidesIsNotDrawnAgain) {
    World world;
    GameObject* camera = world.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<Camera>();
    const auto box = [&](const char* name, Vec2 at, Vec2 size, Color c) {
        GameObject* o = world.createObject(name);
        o->setLocalPosition({at.x, at.y, 0});
        o->setSize(size);
        Image* image = o->addComponent<Image>();
        image->color = c;
        return image;
    };
    // Design units are a third of a pixel here: the hidden box is 70x63 pixels.
    Image* hidden = box("Hidden", {-300, 0}, {210, 189}, {1, 0, 0, 1});
    Image* shown = box("Shown", {700, 0}, {200, 200}, {0, 0, 1, 0.5f});  // half behind the cover
    box("Cover", {100, 0}, {1200, 600}, {1, 1, 1, 1});                    // x -500..700
    box("Over", {-280, 20}, {60, 60}, {0, 0, 0, 0.5f});                   // translucent, over the cover

    // A window with bars above and below the design area.
    constexpr int kTallH = 400;
    RenderResources resources(kContent);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kTallH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Surface* wholeSurface = SDL_CreateRGBSurfaceWithFormat(0, kW, kTallH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(wholeSurface);
    {
        WorldRenderer drawer(renderer, resources), wholeDrawer(wholeRenderer, resources);
        drawer.setOutputSurface(surface);
        wholeDrawer.setOutputSurface(wholeSurface);
        std::vector<SDL_Rect> drawn;
        std::vector<WorldRenderer::DrawRecord> log;
        for (int frame = 0; frame < 40; ++frame) {
            hidden->color = {float(frame % 5) / 4, 0, 0, 1};
            shown->color = {0, 0, float(frame % 3) / 2, 0.5f};
            drawer.recordDraws(frame == 39 ? &log : nullptr);
            if (!drawer.needsDrawing(world, kW, kTallH)) continue;
            drawer.drawChanges(world, kW, kTallH, false, drawn);
            wholeDrawer.draw(world, kW, kTallH);
        }
        SDL_RenderFlush(renderer);
        SDL_RenderFlush(wholeRenderer);
        // Where the hidden box changed only the cover and what is over it are drawn; the
        // blue box is drawn where it shows. The frame is the one drawn whole.
        bool blue = false;
        for (const auto& r : log) {
            EXPECT_FALSE(std::abs(r.rect.w - 70) <= 1 && std::abs(r.rect.h - 63) <= 1) << "the hidden box was drawn";
            blue = blue || (std::abs(r.rect.w - 67) <= 1 && std::abs(r.rect.h - 67) <= 1);
        }
        EXPECT_TRUE(blue);
        long differing = 0;
        for (int y = 0; y < kTallH; ++y) {
            const auto* a = static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
            const auto* b = static_cast<const std::uint32_t*>(wholeSurface->pixels) + y * wholeSurface->pitch / 4;
            for (int x = 0; x < kW; ++x) differing += a[x] != b[x];
        }
        EXPECT_EQ(differing, 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(wholeSurface);
}

class ChangedFramesOnScreens : public ::testing::TestWithParam<game::GameScene> {};

TEST_P(ChangedFramesOnScreens, FramesDrawnWhereTheyChangedLookLikeFramesDrawnWhole) {
    Trace::get().setEnabled(false);
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    game::NavigationManager::setLaunchOverride(GetParam());
    {
        World world;
        world.setContent(std::make_shared<Content>(kContent));
        world.loadSceneNow(1);
        RenderResources resources(kContent);
        Output partial(resources), whole(resources);
        std::vector<SDL_Rect> drawn;
        int piecewise = 0;
        // The entrance and a few seconds of idle motion, compared every few frames.
        // Both draw the same frames (a sprite's size settles over drawn frames).
        for (int frame = 0; frame < 360; ++frame) {
            world.tick(1.0f / 60.0f);
            if (!partial.drawer->needsDrawing(world, kW, kH)) continue;
            whole.drawer->draw(world, kW, kH);
            partial.drawer->drawChanges(world, kW, kH, false, drawn);
            if (area(drawn) < long(kW) * kH) ++piecewise;
            if (frame % 6 != 0) continue;
            SDL_RenderFlush(whole.renderer);
            SDL_RenderFlush(partial.renderer);
            ASSERT_EQ(partial.differingPixels(whole), 0) << "frame " << frame;
        }
        EXPECT_GT(piecewise, 60);  // most idle frames were drawn in pieces
    }
    game::NavigationManager::setLaunchOverride(std::nullopt);
    Settings::install(nullptr);
    Trace::get().setEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Screens, ChangedFramesOnScreens,
                         ::testing::Values(game::GameScene::MAINMENU, game::GameScene::CATVIEW, game::GameScene::DOGVIEW,
                                           game::GameScene::PANDAVIEW, game::GameScene::BUNNYVIEW, game::GameScene::TIGERVIEW),
                         [](const auto& info) { return std::string(game::gameSceneName(info.param)); });

TEST(ChangedFrames, ALabelFoundAgainByItsComponentShowsWhatItNowSays) {
    // A renderer that has drawn a label before finds its layout again by the component;
    // each change below must show exactly as a renderer seeing the label for the first
    // time draws it, also when a tiny cache lets the label's lines go every frame.
    struct Step {
        const char* name;
        const char* text;
        bool bold;
        float fontSize;
    };
    const Step steps[] = {
        {"first", "Paw Clinic", false, 60},
        {"same again", "Paw Clinic", false, 60},
        {"new text", "Play", false, 60},
        {"bold", "Play", true, 60},
        {"two lines", "Paw\nClinic", true, 60},
        {"new size", "Paw\nClinic", true, 44},
    };
    for (const bool tinyCache : {false, true}) {
        World world;
        GameObject* camera = world.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        GameObject* label = world.createObject("Label");
        label->setSize({700, 300});
        Text* text = label->addComponent<Text>();
        text->color = {1, 1, 1, 1};
        RenderResources resources(kContent);
        Output kept(resources);
        if (tinyCache) kept.drawer->setCacheBudget(1);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (tinyCache ? ", tiny cache" : ""));
            text->text = step.text, text->bold = step.bold, text->fontSize = step.fontSize;
            Output fresh(resources);
            fresh.draw(world);
            // A label that changed size is drawn scaled for a while, by design: compared
            // once it has held its size.
            for (int frame = 0; frame < 40; ++frame) kept.draw(world);
            EXPECT_EQ(kept.differingPixels(fresh), 0);
        }
    }
}

TEST(ChangedFrames, AWindowThatLosesFocusOrIsMinimisedIsInTheBackground) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    FrontendOptions options;
    options.contentDir = kContent;
    auto frontend = makeWindowFrontend(options);
    ASSERT_NE(frontend, nullptr);
    World world;
    const auto send = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
        frontend->pumpEvents(world);
    };
    frontend->pumpEvents(world);
    EXPECT_TRUE(frontend->foreground());
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(frontend->foreground());
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(frontend->foreground());
    send(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(frontend->foreground());
    send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(frontend->foreground());
}

}  // namespace
}  // namespace paw
