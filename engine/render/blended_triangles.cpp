// SPDX-License-Identifier: MIT
#include "engine/render/blended_triangles.h"

#include <algorithm>

namespace paw {
namespace {

bool samePoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

}  // namespace

void BlendedTriangles::planAsSdl(const std::vector<SDL_Vertex>& v) {
    // SDL's software renderer walks untextured triangles given without indices like this:
    // each corner is named by the first corner of the triangle before it at the same place
    // (and colour), else by itself; a triangle sharing exactly two names with the one held
    // back, the two making an upright rectangle of one colour, is drawn with it as a
    // blended rectangle fill; otherwise the held one is drawn as a triangle and this one
    // held back in its place. The same walk here tells which are which.
    plan_.clear();
    const int count = int(v.size());
    int prev[3] = {-1, -1, -1};
    int held = -1;  // the triangle held back (its first vertex)
    const auto name = [&](int k) {
        if (prev[0] == -1) return k;
        for (int p : prev) {
            if (samePoint(v[std::size_t(p)], v[std::size_t(k)])) return p;
        }
        return k;
    };
    const auto at = [&](int k) { return v[std::size_t(k)].position; };
    for (int i = 0; i < count; i += 3) {
        const int k0 = name(i), k1 = name(i + 1), k2 = name(i + 2);
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2, held = i;
            continue;
        }
        int shared = 0;
        for (int p : prev) shared += (p == k0 || p == k1 || p == k2);
        bool quad = shared == 2;
        int a = -1, b = -1;
        if (quad) {
            const SDL_FPoint p0 = at(k0), p1 = at(k1), p2 = at(k2);
            // Top-left and bottom-right of this triangle, by SDL's comparisons.
            if (p0.x <= p1.x && p0.y <= p1.y) a = (p0.x <= p2.x && p0.y <= p2.y) ? k0 : k2;
            else a = (p1.x <= p2.x && p1.y <= p2.y) ? k1 : k2;
            if (p0.x >= p1.x && p0.y >= p1.y) b = (p0.x >= p2.x && p0.y >= p2.y) ? k0 : k2;
            else b = (p1.x >= p2.x && p1.y >= p2.y) ? k1 : k2;
            const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
            const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
            const SDL_FPoint pa = at(a), pb = at(b);
            for (int corner : {c, c2}) {
                const SDL_FPoint pc = at(corner);
                if (!((pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x))) quad = false;
            }
            const SDL_Color c0 = v[std::size_t(a)].color;
            for (int corner : {b, c, c2}) {
                const SDL_Color ck = v[std::size_t(corner)].color;
                if (ck.r != c0.r || ck.g != c0.g || ck.b != c0.b || ck.a != c0.a) quad = false;
            }
        }
        if (quad) {
            const SDL_FPoint pa = at(a), pb = at(b);
            Step s;
            s.rect = {pa.x, pa.y, pb.x - pa.x, pb.y - pa.y};
            s.color = v[std::size_t(k0)].color;
            plan_.push_back(s);
            prev[0] = -1, held = -1;
        } else {
            plan_.push_back({held, {}, {}});
            prev[0] = k0, prev[1] = k1, prev[2] = k2, held = i;
        }
    }
    if (held != -1) plan_.push_back({held, {}, {}});
}

namespace {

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
    planAsSdl(triangles);
    for (const Step& step : plan_) {
        if (step.first < 0) {
            // A rectangle SDL fills blended, as it does in its walk, after what is pending.
            flush();
            if (step.rect.w != 0 && step.rect.h != 0) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, step.color.r, step.color.g, step.color.b, step.color.a);
                SDL_RenderFillRectF(renderer_, &step.rect);
                SDL_SetRenderDrawBlendMode(renderer_, drawMode_);
                SDL_SetRenderDrawColor(renderer_, drawColor_.r, drawColor_.g, drawColor_.b, drawColor_.a);
            }
            continue;
        }
        const SDL_Vertex* v = triangles.data() + step.first;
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
