// SPDX-License-Identifier: MIT
#pragma once
// Draws a world at design resolution (1920x1080) into a software surface with the
// same drawing code as the window, and writes it as a PNG. Needs no display: SDL's
// software renderer runs without a video driver (and on SDL_VIDEODRIVER=dummy).
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace paw {

class RenderResources;
class World;
class WorldRenderer;

class OffscreenRenderer {
public:
    explicit OffscreenRenderer(RenderResources& resources);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    /// The drawn picture (ARGB8888, owned by this object), or null if SDL failed.
    SDL_Surface* render(World& world);
    /// Renders and writes a PNG; false (with a warning) on failure.
    bool savePng(World& world, const std::string& path);
    WorldRenderer* worldRenderer() const { return drawer_.get(); }

private:
    RenderResources& resources_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<WorldRenderer> drawer_;
    bool failed_ = false;
};

}  // namespace paw
