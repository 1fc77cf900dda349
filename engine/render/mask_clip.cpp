// SPDX-License-Identifier: MIT
// Drawing the children of an object that carries a RectMask, cut to the mask's
// rectangle. An upright mask (its object neither turned nor mirrored against the
// screen) becomes the renderer's clip rectangle, intersected with the one in force,
// so nested masks cut by both. A turned mask's rectangle is not a pixel rectangle:
// its children are drawn into an off-screen texture the size of the rectangle, in
// the mask's own upright frame, and that texture is copied turned into place.
#include <algorithm>
#include <cmath>

#include "engine/components/rect_mask.h"
#include "engine/core/game_object.h"
#include "engine/render/world_renderer.h"

namespace paw {

namespace {
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

bool upright(const WorldRenderer::Frame& f) {
    constexpr float kEps = 1e-4f;
    return std::abs(f.x.y) <= kEps * std::abs(f.x.x) && std::abs(f.y.x) <= kEps * std::abs(f.y.y);
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}
}  // namespace

void WorldRenderer::drawChildren(GameObject& o, const Frame& f, std::vector<Press>& presses) {
    const RectMask* mask = RectMask::on(o);
    if (hashing_) {
        // Noting what a frame draws: every child is noted, cut or not. A frame with a
        // mask is drawn whole (its cut children make no boxes of their own).
        maskSeen_ = maskSeen_ || mask;
        for (std::size_t i = 0; i < o.childCount(); ++i) drawTree(*o.child(i), presses);
        return;
    }
    if (!mask) {
        for (std::size_t i = 0; i < o.childCount(); ++i) drawTree(*o.child(i), presses);
        return;
    }
    const Vec2 h = mask->halfExtents();
    if (h.x <= 0 || h.y <= 0) return;
    if (upright(f) || !targets_) {
        // The rectangle's corners in pixels; for an upright frame their bounds are the rectangle.
        const Vec2 a = f.map(mask->offset - h), b = f.map(mask->offset + h);
        const int x0 = int(std::lround(std::min(a.x, b.x))), x1 = int(std::lround(std::max(a.x, b.x)));
        const int y0 = int(std::lround(std::min(a.y, b.y))), y1 = int(std::lround(std::max(a.y, b.y)));
        const SDL_Rect outer = clip_;
        clip_ = intersect({x0, y0, x1 - x0, y1 - y0}, outer);
        if (clip_.w > 0 && clip_.h > 0) {
            SDL_RenderSetClipRect(renderer_, &clip_);
            ++masks_;
            for (std::size_t i = 0; i < o.childCount(); ++i) drawTree(*o.child(i), presses);
            --masks_;
        }
        clip_ = outer;
        SDL_RenderSetClipRect(renderer_, &clip_);
        return;
    }
    drawTurnedMask(o, f, *mask, presses);
}

void WorldRenderer::drawTurnedMask(GameObject& o, const Frame& f, const RectMask& mask, std::vector<Press>& presses) {
    const Vec2 h = mask.halfExtents();
    const float sx = length(f.x), sy = length(f.y);
    const int w = std::max(1, int(std::ceil(2 * h.x * sx))), ht = std::max(1, int(std::ceil(2 * h.y * sy)));
    if (collecting_) {  // the walk that only looks for missing art draws nothing
        for (std::size_t i = 0; i < o.childCount(); ++i) drawTree(*o.child(i), presses);
        return;
    }
    SDL_Texture* target = maskTexture(w, ht);
    if (!target) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // Pixels of the screen map into the texture by undoing the mask's turn (and mirror)
    // about the rectangle's centre, which lands at the texture's centre.
    const Vec2 centre = f.map(mask.offset);
    const Vec2 ux = f.x * (1 / sx), uy = f.y * (1 / sy);  // the mask's axes on screen, unit length
    const Frame saved = intoTarget_;
    const bool savedOn = intoTargetOn_;
    // Screen -> texture: the inverse of toScreen (orthonormal axes), shifted to the texture's centre.
    const float det = ux.x * uy.y - uy.x * ux.y;
    Frame toTexture{{}, {uy.y / det, -ux.y / det}, {-uy.x / det, ux.x / det}};
    toTexture.origin = Vec2{w * 0.5f, ht * 0.5f} - toTexture.map(centre) + toTexture.origin;
    intoTarget_ = intoTargetOn_ ? compose(toTexture, saved) : toTexture;
    intoTargetOn_ = true;
    SDL_Surface* const savedOutput = output_;
    output_ = nullptr;  // the blend shortcut writes into the window's surface, not the texture
    const SDL_Rect outerClip = clip_;
    const int outerMasks = masks_;
    masks_ = 0;  // the texture is the mask: what is drawn into it is recorded whole
    clip_ = {0, 0, w, ht};
    SDL_RenderSetClipRect(renderer_, &clip_);
    ++maskDepth_;  // a turned mask inside draws into a texture of its own
    for (std::size_t i = 0; i < o.childCount(); ++i) drawTree(*o.child(i), presses);
    --maskDepth_;

    SDL_SetRenderTarget(renderer_, previous);
    output_ = savedOutput;
    intoTarget_ = saved;
    intoTargetOn_ = savedOn;
    clip_ = outerClip;
    masks_ = outerMasks;
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    // Copied back at the mask's turn; a mirrored frame (det < 0) flips it.
    const double angle = std::atan2(ux.y, ux.x) * 180.0 / 3.14159265358979323846;
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - ht * 0.5f, float(w), float(ht)};
    const SDL_Rect part{0, 0, w, ht};
    SDL_RenderCopyExF(renderer_, target, &part, &dst, angle, nullptr, det < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    record(nullptr, {int(dst.x), int(dst.y), w, ht});  // the texture is drawn anew each frame
}

SDL_Texture* WorldRenderer::maskTexture(int w, int h) {
    if (maskTextures_.size() <= maskDepth_) maskTextures_.resize(maskDepth_ + 1);
    auto& kept = maskTextures_[maskDepth_];
    int kw = 0, kh = 0;
    if (kept && SDL_QueryTexture(kept.get(), nullptr, nullptr, &kw, &kh) == 0 && kw >= w && kh >= h) return kept.get();
    // Grown in steps, so a mask scaling through a tween does not make one a frame.
    const int nw = std::max(kw, (w + 63) / 64 * 64), nh = std::max(kh, (h + 63) / 64 * 64);
    kept.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, nw, nh));
    if (kept) SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_BLEND);
    return kept.get();
}

WorldRenderer::Frame WorldRenderer::compose(const Frame& outer, const Frame& inner) {
    // outer after inner: p -> outer.map(inner.map(p)).
    return {outer.map(inner.origin), outer.x * inner.x.x + outer.y * inner.x.y, outer.x * inner.y.x + outer.y * inner.y.y};
}

}  // namespace paw
