// SPDX-License-Identifier: MIT
#include "engine/render/turned_copy.h"

#include <algorithm>
#include <cmath>

#include "engine/render/copy_as_is.h"

namespace paw {
namespace {

// Draws turned and flipped copies by computing their pixels on the CPU. source reads a texture's
// pixels back once and keeps them by id; turnInto samples them through the inverse turn into
// locked texture memory. draw does this in a shared scratch texture and copies it out at once,
// while make returns a new texture that can be kept and drawn again. endFrame advances the frame
// counter that ages the kept pixels, so it belongs at the end of each frame.
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
// At 4 bytes a pixel this holds three textures of 2048 x 2048.
constexpr std::size_t kSourceBudget = 48u << 20;  // read-back pixels kept, in bytes
constexpr std::uint64_t kSourceFrames = 600;     // a texture not turned this long is let go
constexpr std::uint64_t kWantedFrames = 240;     // a turn wanted in kWantedTimes frames within this is kept
constexpr int kWantedTimes = 4;

}  // namespace

TurnedCopy::TurnedCopy(SDL_Renderer* renderer)
    : renderer_(renderer), scratch_(renderer, SDL_TEXTUREACCESS_STREAMING), wanted_(4096, kWantedFrames) {}

// The box around the turned rectangle plus a margin for the soft edge. Its difference from the
// upright size is made even, so both can share a centre on whole pixels: 100 x 41 at 30 degrees
// gives 110 x 88, and 88 becomes 89 because 88 - 41 is odd.
SDL_Point TurnedCopy::sizeOf(const Turn& turn) {
    const double r = turn.angle * kDegreesToRadians;
    const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    int w = int(std::ceil(turn.dw * c + turn.dh * s)) + 2, h = int(std::ceil(turn.dw * s + turn.dh * c)) + 2;
    w += (w - turn.dw) % 2, h += (h - turn.dh) % 2;
    return {w, h};
}

void TurnedCopy::turnInto(const std::uint32_t* pixels, int tw, int th, const Turn& turn, std::uint32_t* out,
                          int outPitchPixels, int w, int h) {
    // Each output pixel's centre is taken back through the turn and the flip into the
    // upright rectangle, and from there into the source rectangle, in 16.16 fixed point.
    const double r = turn.angle * kDegreesToRadians, c = std::cos(r), s = std::sin(r);
    // Source pixels per drawn pixel: a 32 pixel source drawn 64 wide moves 0.5 for each step. `dw`
    // and `dh` must not be zero.
    const double kx = double(turn.src.w) / turn.dw, ky = double(turn.src.h) / turn.dh;
    const double fh = turn.flip & SDL_FLIP_HORIZONTAL ? -1.0 : 1.0, fv = turn.flip & SDL_FLIP_VERTICAL ? -1.0 : 1.0;
    const int x0 = std::max(turn.src.x, 0), y0 = std::max(turn.src.y, 0);
    const int x1 = std::min(turn.src.x + turn.src.w, tw), y1 = std::min(turn.src.y + turn.src.h, th);  // exclusive
    const auto texel = [&](int x, int y) -> std::uint32_t {
        // Neighbours outside the source rectangle count as transparent, which fades the turned
        // edges and keeps other sprites of the same texture from showing.
        return x < x0 || y < y0 || x >= x1 || y >= y1 ? 0u : pixels[std::size_t(y) * std::size_t(tw) + std::size_t(x)];
    };
    constexpr double kOne = 65536.0;
    // The mapping is linear, so one step right always moves the source position by the same
    // amount. Each row starts again from an exact value, which keeps the rounding of these steps
    // from adding up over rows.
    const std::int64_t dsx = std::llround(fh * c * kx * kOne), dsy = std::llround(-fv * s * ky * kOne);
    for (int y = 0; y < h; ++y) {
        const double px = 0.5 - w / 2.0, py = y + 0.5 - h / 2.0;
        const double u = fh * (px * c + py * s) + turn.dw / 2.0, v = fv * (-px * s + py * c) + turn.dh / 2.0;
        // The half taken off makes whole numbers fall on texel centres. Unturned and at the same
        // size, the first pixel has u = 0.5 and lands exactly on the first texel, with no
        // blending.
        std::int64_t sx = std::llround((turn.src.x + u * kx - 0.5) * kOne);
        std::int64_t sy = std::llround((turn.src.y + v * ky - 0.5) * kOne);
        std::uint32_t* row = out + std::size_t(y) * std::size_t(outPitchPixels);
        for (int x = 0; x < w; ++x, sx += dsx, sy += dsy) {
            // The shift rounds down for negative positions too. At -0.25, ix is -1 and the
            // fraction wx is 192, so texel 0 gets 192/256 of the weight and the transparent one
            // before it 64/256.
            const int ix = int(sx >> 16), iy = int(sy >> 16);
            // One texel before the rectangle is let through, because its right or lower neighbour
            // may still be inside.
            if (ix < x0 - 1 || iy < y0 - 1 || ix >= x1 || iy >= y1) {
                row[x] = 0;
                continue;
            }
            const std::uint32_t wx = std::uint32_t(sx >> 8) & 0xFF, wy = std::uint32_t(sy >> 8) & 0xFF;
            const std::uint32_t p[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
            // The four weights add up to 65536, so adding 32768 and shifting by 16 below gives a
            // rounded mean.
            const std::uint32_t wt[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
            if ((p[0] | p[1] | p[2] | p[3]) >> 24 == 0) {  // transparent all round (most of a turned copy's corners)
                row[x] = 0;
                continue;
            }
            if ((p[0] & p[1] & p[2] & p[3]) >> 24 == 0xFF) {
                // Opaque all round: a plain weighted mean.
                std::uint32_t rgb[3] = {0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    rgb[0] += wt[k] * ((p[k] >> 16) & 0xFF), rgb[1] += wt[k] * ((p[k] >> 8) & 0xFF), rgb[2] += wt[k] * (p[k] & 0xFF);
                }
                row[x] = 0xFF000000u | ((rgb[0] + 32768) >> 16) << 16 | ((rgb[1] + 32768) >> 16) << 8 | ((rgb[2] + 32768) >> 16);
                continue;
            }
            // Weighted by alpha too, so a transparent neighbour's colour does not bleed in.
            std::uint64_t a = 0, rgb[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Half opaque red and half transparent black: `a` is 32768 * 255, which rounds to
                // alpha 128, and red divided by `a` stays 255 rather than darkening to 128.
                const std::uint64_t wa = std::uint64_t(wt[k]) * (p[k] >> 24);
                a += wa;
                rgb[0] += wa * ((p[k] >> 16) & 0xFF), rgb[1] += wa * ((p[k] >> 8) & 0xFF), rgb[2] += wa * (p[k] & 0xFF);
            }
            const std::uint32_t alpha = std::uint32_t((a + 32768) >> 16);
            // This also catches `a` being 0, when the visible neighbours have no weight, before
            // `channel` divides by it.
            if (alpha == 0) {
                row[x] = 0;
                continue;
            }
            const auto channel = [a](std::uint64_t v) { return std::uint32_t(std::min<std::uint64_t>((v + a / 2) / a, 255)); };
            row[x] = alpha << 24 | channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
        }
    }
}

// The pixels are looked up by id alone, so a texture whose content changes needs a new id or the
// earlier pixels are used again. The returned pointer is for use before the next endFrame, which
// may drop the entry.
const TurnedCopy::Source* TurnedCopy::source(SDL_Texture* texture, std::uint64_t id) {
    for (Source& s : sources_) {
        if (s.id == id) {
            s.lastUsed = frame_;
            return &s;
        }
    }
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    // Read back through a target texture: the texture copied into it as it is.
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    Source s;
    s.id = id, s.w = w, s.h = h, s.lastUsed = frame_;
    s.pixels.resize(std::size_t(w) * std::size_t(h));
    const bool read = copyAsIs(renderer_, texture, target, s.pixels.data());
    SDL_DestroyTexture(target);
    if (!read) return nullptr;
    sourceBytes_ += s.pixels.size() * 4;
    sources_.push_back(std::move(s));
    return &sources_.back();
}

// No reference to the new texture is kept here, so the caller has to destroy it or hand it on. It
// carries no tint, which is left to whoever draws it.
SDL_Texture* TurnedCopy::make(SDL_Texture* texture, std::uint64_t id, const Turn& turn) {
    const Source* s = source(texture, id);
    if (!s) return nullptr;
    const SDL_Point size = sizeOf(turn);
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    if (!made) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // The pitch is in bytes and may exceed the row's width, so it is turned into 32-bit pixels for
    // stepping from row to row.
    turnInto(s->pixels.data(), s->w, s->h, turn, static_cast<std::uint32_t*>(pixels), pitch / 4, size.x, size.y);
    SDL_UnlockTexture(made);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

// The turned rectangle is centred in `at`, whose size sets the output; one smaller than
// sizeOf(turn) can cut the corners off. False means nothing was drawn.
bool TurnedCopy::draw(SDL_Texture* texture, std::uint64_t id, const Turn& turn, const SDL_Rect& at, SDL_Color tint) {
    const Source* s = source(texture, id);
    if (!s) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) return false;
    SDL_Texture* into = scratch_.get(BlitStates::stateOf(tint, blend != SDL_BLENDMODE_NONE), at.w, at.h,
                                     std::size_t(ow) * std::size_t(oh));
    if (!into) return false;
    // Locking the scratch first draws what is queued that still reads it.
    const SDL_Rect part{0, 0, at.w, at.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(into, &part, &pixels, &pitch) != 0) return false;
    turnInto(s->pixels.data(), s->w, s->h, turn, static_cast<std::uint32_t*>(pixels), pitch / 4, at.w, at.h);
    SDL_UnlockTexture(into);
    // The scratch is used for other draws too, so blending and tint are set each time.
    SDL_SetTextureBlendMode(into, blend);
    SDL_SetTextureColorMod(into, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(into, tint.a);
    SDL_RenderCopy(renderer_, into, &part, &at);
    return true;
}

bool TurnedCopy::wantedBefore(std::uint64_t key) { return wanted_.want(key, frame_).frames >= kWantedTimes; }

void TurnedCopy::endFrame() {
    const std::uint64_t current = frame_++;
    // Textures not turned for a while go; past the budget, the longest unused go first.
    const auto stale = [&](const Source& s) { return s.lastUsed + kSourceFrames < current; };
    // The bytes are taken off before the entries are erased, while their sizes can still be read.
    // A source last used in frame 100 is kept in frame 700 and dropped in 701.
    for (const Source& s : sources_) sourceBytes_ -= stale(s) ? s.pixels.size() * 4 : 0;
    std::erase_if(sources_, stale);
    // The last source stays even if it alone is over the budget, which spares a large texture a
    // new read-back in every frame.
    while (sourceBytes_ > kSourceBudget && sources_.size() > 1) {
        auto oldest = std::min_element(sources_.begin(), sources_.end(),
                                       [](const Source& a, const Source& b) { return a.lastUsed < b.lastUsed; });
        // If even the oldest was used in this frame, all of them were, and none is dropped.
        if (oldest->lastUsed == current) break;
        sourceBytes_ -= oldest->pixels.size() * 4;
        sources_.erase(oldest);
    }
}

}  // namespace paw
