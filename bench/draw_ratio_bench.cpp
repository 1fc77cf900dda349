// SPDX-License-Identifier: MIT
// Drawing a screen against a raw blit of the same sprites, on SDL's software
// renderer at two output sizes. Each iteration the world advances 1/60 s (not
// timed), the renderer draws the frame (timed: the reported time), and then the
// frame is drawn again as plain upright copies of the same number of same-sized
// textures: each texture the renderer drew, at the size it covered (a fill or
// triangles as a white texture of their size), after the same clear (timed: the
// "blit_ms" counter). "ratio" is renderer time / blit time, both from this run.
//   build/paw_bench --benchmark_filter=DrawRatio
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <map>
#include <optional>
#include <tuple>

#include "engine/components/camera.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/design_view.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/racing/game_play_manager.h"
#include "game/shell/navigation_manager.h"

namespace {

using namespace paw;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

/// The raw blit: textures of exactly the recorded sizes, made once.
class RawBlit {
public:
    explicit RawBlit(SDL_Renderer* r) : renderer_(r) {}
    ~RawBlit() {
        for (auto& [k, t] : sized_) SDL_DestroyTexture(t);
    }

    void draw(const std::vector<WorldRenderer::DrawRecord>& frame, int w, int h) {
        const DesignView view = DesignView::fit(float(w), float(h));
        const SDL_Rect area{int(view.offsetX), int(view.offsetY), int(kDesignWidth * view.scale), int(kDesignHeight * view.scale)};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, 40, 40, 40, 255);
        SDL_RenderFillRect(renderer_, &area);
        SDL_RenderSetClipRect(renderer_, &area);
        for (const auto& d : frame) SDL_RenderCopy(renderer_, texture(d), nullptr, &d.rect);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderFlush(renderer_);
    }

    /// Made outside the timed part, so a frame's first copies do not pay for them.
    void prepare(const std::vector<WorldRenderer::DrawRecord>& frame) {
        for (const auto& d : frame) texture(d);
    }

private:
    SDL_Renderer* renderer_;
    std::map<std::tuple<SDL_Texture*, int, int>, SDL_Texture*> sized_;

    SDL_Texture* texture(const WorldRenderer::DrawRecord& d) {
        int tw = 0, th = 0;
        if (d.texture) SDL_QueryTexture(d.texture, nullptr, nullptr, &tw, &th);
        if (d.texture && tw == d.rect.w && th == d.rect.h) return d.texture;
        const auto key = std::make_tuple(d.texture, d.rect.w, d.rect.h);
        if (auto it = sized_.find(key); it != sized_.end()) return it->second;
        // The same sprite scaled once to the size it covered, or plain white.
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           std::max(1, d.rect.w), std::max(1, d.rect.h));
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderClear(renderer_);
        if (d.texture) {
            SDL_BlendMode mode;
            SDL_GetTextureBlendMode(d.texture, &mode);
            SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, d.texture, nullptr, nullptr);
            SDL_SetTextureBlendMode(d.texture, mode);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return sized_[key] = t;
    }
};

double timedBlit(RawBlit& raw, const std::vector<WorldRenderer::DrawRecord>& frame, int w, int h) {
    raw.prepare(frame);
    const auto t0 = Clock::now();
    raw.draw(frame, w, h);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

/// `screen` on the game scene, or (none) the race scene, its race started. `shown`: an
/// object shown once the screen is up (the panda's X-ray window, whose picture is cut
/// by its mask).
void drawRatio(benchmark::State& state, std::optional<game::GameScene> screen, const char* shown = nullptr) {
    const int w = int(state.range(0)), h = w * 9 / 16;
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    if (screen) game::NavigationManager::setLaunchOverride(*screen);
    World world;
    world.setContent(std::make_shared<Content>(kContent));
    world.loadSceneNow(screen ? 1 : 2);
    if (!screen) {
        world.tick(kFrame);
        world.find("GamePlayManager")->getComponent<game::GamePlayManager>()->StartGamePlay();
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        RenderResources resources(kContent);
        WorldRenderer drawer(renderer, resources);
        drawer.setOutputSurface(surface);
        RawBlit raw(renderer);
        std::vector<WorldRenderer::DrawRecord> frame;
        drawer.recordDraws(&frame);
        // The entrance (furniture and cat glide in), then a few seconds of idle
        // motion, so every size the animations reach is cached.
        while (world.time().time() < 6.0) {
            world.tick(kFrame);
            if (GameObject* o = shown ? world.find(shown) : nullptr) o->setActive(true);
            drawer.draw(world, w, h);
        }
        double drawSeconds = 0, blitSeconds = 0;
        std::size_t draws = 0;
        // Every other frame the blit goes first (with the frame before's draws), so
        // neither side always finds the caches the other has just warmed.
        std::vector<WorldRenderer::DrawRecord> previous;
        bool blitFirst = false;
        for (auto _ : state) {
            world.tick(kFrame);
            double blit = 0;
            if (blitFirst) blit = timedBlit(raw, previous, w, h);
            const auto t0 = Clock::now();
            drawer.draw(world, w, h);
            SDL_RenderFlush(renderer);
            const double d = std::chrono::duration<double>(Clock::now() - t0).count();
            if (!blitFirst) blit = timedBlit(raw, frame, w, h);
            previous = frame;
            raw.prepare(previous);
            blitFirst = !blitFirst;
            drawSeconds += d;
            blitSeconds += blit;
            draws += frame.size();
            state.SetIterationTime(d);
        }
        const double n = double(state.iterations());
        state.counters["blit_ms"] = blitSeconds / n * 1000;
        state.counters["ratio"] = blitSeconds > 0 ? drawSeconds / blitSeconds : 0;
        state.counters["draws"] = double(draws) / n;
        state.counters["cache_MB"] = double(drawer.cachedBytes()) / (1 << 20);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    game::NavigationManager::setLaunchOverride(std::nullopt);
}

void BM_DrawRatioCatScreen(benchmark::State& state) { drawRatio(state, game::GameScene::CATVIEW); }
BENCHMARK(BM_DrawRatioCatScreen)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawRatioPandaScreenScanning(benchmark::State& state) {
    drawRatio(state, game::GameScene::PANDAVIEW, "XrayWindow");
}
BENCHMARK(BM_DrawRatioPandaScreenScanning)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_DrawRatioBunnyScreen(benchmark::State& state) { drawRatio(state, game::GameScene::BUNNYVIEW); }
BENCHMARK(BM_DrawRatioBunnyScreen)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawRatioDogScreen(benchmark::State& state) { drawRatio(state, game::GameScene::DOGVIEW); }
BENCHMARK(BM_DrawRatioDogScreen)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The bathrooms: the tiger's and the unicorn's room with their rising background bubbles.
void BM_DrawRatioTigerBath(benchmark::State& state) { drawRatio(state, game::GameScene::TIGERVIEW); }
BENCHMARK(BM_DrawRatioTigerBath)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_DrawRatioUnicornBath(benchmark::State& state) { drawRatio(state, game::GameScene::UNICORNVIEW); }
BENCHMARK(BM_DrawRatioUnicornBath)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_DrawRatioReception(benchmark::State& state) { drawRatio(state, game::GameScene::RECEPTIONView); }
BENCHMARK(BM_DrawRatioReception)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawRatioMainMenu(benchmark::State& state) { drawRatio(state, game::GameScene::MAINMENU); }
BENCHMARK(BM_DrawRatioMainMenu)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The race scrolling: layers, items, hurdles and animals move every frame.
void BM_DrawRatioRace(benchmark::State& state) { drawRatio(state, std::nullopt); }
BENCHMARK(BM_DrawRatioRace)->Arg(1920)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
