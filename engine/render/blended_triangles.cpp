// SPDX-License-Identifier: MIT
#include "engine/render/blended_triangles.h"

#include <algorithm>

namespace paw {
namespace {

/// True when the two triangles starting at `a` and `a + 3` could be taken for an upright
/// rectangle: their corners are four points with two distinct x and two distinct y.
bool mayFormRectangle(const std::vector<SDL_Vertex>& v, std::size_t a) {
    float xs[2], ys[2];
    int nx = 0, ny = 0;
    for (std::size_t k = a; k < a + 6; ++k) {
        const SDL_FPoint p = v[k].position;
        if (std::find(xs, xs + nx, p.x) == xs + nx) {
            if (nx == 2) return false;
            xs[nx++] = p.x;
        }
        if (std::find(ys, ys + ny, p.y) == ys + ny) {
            if (ny == 2) return false;
            ys[ny++] = p.y;
        }
    }
    return true;
}

constexpr int kScratch = 512;  // the kept texture's first size, grown when a triangle needs more

}  // namespace

BlendedTriangles::~BlendedTriangles() {
    if (scratch_) SDL_DestroyTexture(scratch_);
}

bool BlendedTriangles::ensure(int w, int h, long limit) {
    if (scratch_ && w_ >= w && h_ >= h) return true;
    const int nw = std::max({w_, kScratch, (w + 63) / 64 * 64}), nh = std::max({h_, kScratch, (h + 63) / 64 * 64});
    if (long(nw) * long(nh) > limit) return false;
    SDL_Texture* grown = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, nw, nh);
    if (!grown) return false;
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = grown, w_ = nw, h_ = nh;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    return true;
}

void BlendedTriangles::flush() {
    if (!filling_) return;
    filling_ = false;
    shelfX_ = shelfY_ = shelfH_ = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clip_);
    SDL_SetRenderDrawBlendMode(renderer_, drawMode_);
    SDL_SetRenderDrawColor(renderer_, drawColor_.r, drawColor_.g, drawColor_.b, drawColor_.a);
    SDL_SetTextureColorMod(scratch_, 255, 255, 255);
    SDL_SetTextureAlphaMod(scratch_, 255);
    for (const Pending& p : pending_) SDL_RenderCopy(renderer_, scratch_, &p.at, &p.region);
    pending_.clear();
}

bool BlendedTriangles::fill(const std::vector<SDL_Vertex>& triangles, const SDL_Rect& clip, const SDL_Surface* output) {
    // SDL's per-triangle surface has the output's format when that has alpha, else
    // ARGB8888: the kept texture's format, so each blend onto the output is the same.
    if (!output || triangles.empty() || triangles.size() % 3 || SDL_GetRenderTarget(renderer_)) return false;
    if (output->format->Amask && output->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const SDL_Rect surface{0, 0, output->w, output->h};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&clip, &surface, &shown)) return true;  // SDL fills nothing outside the clip
    const long limit = 2L * output->w * output->h;
    clip_ = &clip;
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode_);
    SDL_GetRenderDrawColor(renderer_, &drawColor_.r, &drawColor_.g, &drawColor_.b, &drawColor_.a);
    const std::size_t n = triangles.size() / 3;
    toSdl_.assign(n, 0);
    for (std::size_t t = 0; t + 1 < n; ++t) {
        if (mayFormRectangle(triangles, t * 3)) toSdl_[t] = toSdl_[t + 1] = 1;
    }
    for (std::size_t t = 0; t < n;) {
        if (toSdl_[t]) {
            // A run SDL may pair into rectangles, handed over where SDL would start
            // looking again, so it pairs them as it would in the whole list.
            std::size_t end = t;
            while (end < n && toSdl_[end]) ++end;
            flush();
            SDL_RenderGeometry(renderer_, nullptr, triangles.data() + t * 3, int((end - t) * 3), nullptr, 0);
            t = end;
            continue;
        }
        const SDL_Vertex* v = triangles.data() + t * 3;
        ++t;
        const float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
        const float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
        const float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
        const float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
        // A pixel round what SDL's surface for the triangle holds; the rest stays transparent.
        const SDL_Rect around{int(x0) - 1, int(y0) - 1, int(x1) - int(x0) + 3, int(y1) - int(y0) + 3};
        SDL_Rect region{};
        if (!SDL_IntersectRect(&around, &shown, &region)) continue;
        if (shelfX_ + region.w > w_) shelfX_ = 0, shelfY_ += shelfH_, shelfH_ = 0;
        if (!scratch_ || shelfY_ + region.h > h_ || region.w > w_) {
            flush();
            if (!ensure(region.w, region.h, limit)) {  // too large to keep: SDL's own way
                SDL_RenderGeometry(renderer_, nullptr, v, 3, nullptr, 0);
                continue;
            }
        }
        if (!filling_) {
            if (SDL_SetRenderTarget(renderer_, scratch_) != 0) {
                SDL_RenderGeometry(renderer_, nullptr, v, 3, nullptr, 0);
                continue;
            }
            filling_ = true;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        }
        const SDL_Rect at{shelfX_, shelfY_, region.w, region.h};
        shelfX_ += region.w;
        shelfH_ = std::max(shelfH_, region.h);
        // The region in the texture stands for the part of the output the clip keeps.
        SDL_RenderSetClipRect(renderer_, &at);
        SDL_RenderFillRect(renderer_, &at);
        const float dx = float(at.x - region.x), dy = float(at.y - region.y);
        for (int k = 0; k < 3; ++k) one_[k] = v[k], one_[k].position = {v[k].position.x + dx, v[k].position.y + dy};
        SDL_RenderGeometry(renderer_, nullptr, one_, 3, nullptr, 0);
        pending_.push_back({at, region});
    }
    flush();
    return true;
}

}  // namespace paw
