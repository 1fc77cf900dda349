// SPDX-License-Identifier: MIT
#include "engine/render/offscreen_renderer.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/design_view.h"
#include "engine/render/render_libraries.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"

namespace paw {

// Draws a world into a memory surface and can write that picture out as an image file. The
// surface, its software renderer and the drawer are made on the first render and kept for later
// ones, so each picture overwrites the one before. A failed start is remembered and not tried
// again.
OffscreenRenderer::OffscreenRenderer(RenderResources& resources) : resources_(resources) {}

OffscreenRenderer::~OffscreenRenderer() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* OffscreenRenderer::render(World& world) {
    // drawer_ is set last, so once it exists the surface and renderer do too.
    if (!drawer_) {
        if (failed_) return nullptr;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, int(kDesignWidth), int(kDesignHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            failed_ = true;
            resources_.errorOnce("offscreen", std::string("off-screen drawing could not start: ") + SDL_GetError());
            return nullptr;
        }
        drawer_ = std::make_unique<WorldRenderer>(renderer_, resources_);
        drawer_->setOutputSurface(surface_);
    }
    drawer_->draw(world, surface_->w, surface_->h);
    // SDL batches draw calls; without the flush the surface could be returned before the last of
    // them reached its pixels.
    SDL_RenderFlush(renderer_);
    return surface_;
}

bool OffscreenRenderer::savePng(World& world, const std::string& path) {
    SDL_Surface* s = render(world);
    if (!s) return false;
    std::string why;
    const ImageLibrary* image = ImageLibrary::load(why);
    if (!image) {
        Log::warning("screenshot " + path + ": " + why);
        return false;
    }
    if (image->savePng(s, path.c_str()) != 0) {
        Log::warning("screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace paw
