// SPDX-License-Identifier: MIT
#pragma once
// Translucent triangles on SDL's software renderer without its per-triangle surface.
// SDL blends a triangle by filling it into a surface made for that one triangle and
// blending the surface onto the output. Here each triangle is filled, unblended, into a
// region of its own in a kept texture (cleared to transparent), and the regions are
// blended onto the output in the same order: the same pixels, seams SDL fills twice
// included. Two triangles running that form an upright rectangle SDL draws as a blended
// rectangle fill; triangles two of which running could be one are handed to SDL as they
// are, in the same order.
#include <SDL.h>

#include <vector>

namespace paw {

class BlendedTriangles {
public:
    /// `renderer` is not owned and must outlive this object.
    explicit BlendedTriangles(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~BlendedTriangles();
    BlendedTriangles(const BlendedTriangles&) = delete;
    BlendedTriangles& operator=(const BlendedTriangles&) = delete;

    /// Draws `triangles` (whole-pixel positions) blended as SDL_RenderGeometry would on a
    /// software renderer drawing into `output` (its window or surface, not a target
    /// texture) with the clip rectangle `clip`. False when nothing was done and they are
    /// left to SDL.
    bool fill(const std::vector<SDL_Vertex>& triangles, const SDL_Rect& clip, const SDL_Surface* output);

private:
    struct Pending {
        SDL_Rect at;      // in the kept texture
        SDL_Rect region;  // on the output
    };
    SDL_Renderer* renderer_;
    SDL_Texture* scratch_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> toSdl_;  // per triangle, reused
    std::vector<Pending> pending_;      // reused
    SDL_Vertex one_[3]{};
    // While triangles are filled into the kept texture: where the next region goes.
    bool filling_ = false;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    const SDL_Rect* clip_ = nullptr;
    SDL_BlendMode drawMode_ = SDL_BLENDMODE_BLEND;
    SDL_Color drawColor_{};

    /// Makes the kept texture at least w x h (nothing is pending); false past `limit` pixels.
    bool ensure(int w, int h, long limit);
    /// Blends what was filled onto the output, in order, and ends filling.
    void flush();
};

}  // namespace paw
