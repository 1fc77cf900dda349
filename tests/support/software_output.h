// SPDX-License-Identifier: MIT
#pragma once
// A software renderer drawing into a surface of its own, as a window's surface is drawn,
// with the world renderer on it: for tests that compare frames pixel by pixel.
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/core/world.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"

namespace paw::test {

struct SoftwareOutput {
    const int w, h;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::optional<WorldRenderer> drawer;
    SoftwareOutput(RenderResources& resources, int width, int height)
        : w(width),
          h(height),
          surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        drawer.emplace(renderer, resources);
        drawer->setOutputSurface(surface);
    }
    ~SoftwareOutput() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareOutput(const SoftwareOutput&) = delete;
    SoftwareOutput& operator=(const SoftwareOutput&) = delete;

    /// The whole frame, flushed to the surface.
    void draw(World& world) {
        drawer->draw(world, w, h);
        SDL_RenderFlush(renderer);
    }
    long differingPixels(const SoftwareOutput& other) const {
        long n = 0;
        for (int y = 0; y < h; ++y) {
            const auto* a = static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
            const auto* b = static_cast<const std::uint32_t*>(other.surface->pixels) + y * other.surface->pitch / 4;
            for (int x = 0; x < w; ++x) n += a[x] != b[x];
        }
        return n;
    }
};

}  // namespace paw::test
