// SPDX-License-Identifier: MIT
#include "engine/render/world_renderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/blend_copy.h"
#include "engine/render/blend_fill.h"
#include "engine/render/copy_as_is.h"
#include "engine/render/draw_order.h"
#include "engine/render/render_libraries.h"
#include "engine/render/render_resources.h"
#include "engine/render/shape_raster.h"
#include "engine/render/surface_scale.h"
#include "engine/render/text_lines.h"

namespace paw {
namespace {

constexpr float kPressedScale = 0.95f;
constexpr std::size_t kScreenfuls = 5;             // texture cache budget, in output-sized textures
constexpr std::size_t kMinCacheBudget = 16u << 20;
constexpr int kMaxDepth = 8;                     // composites inside composites
constexpr double kTurnStep = 0.5;                // degrees between cached turned copies
constexpr std::uint64_t kSettleFrames = 30;      // a sprite size unchanged this long is drawn exactly
constexpr float kRadToDeg = 57.29577951308232f;
const Color kMissingArt{1, 0, 1, 1};
const Color kNoCamera{0.12f, 0.12f, 0.14f, 1};

void appendNumber(std::string& s, long long v) {
    char buf[24];
    s.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

/// std::round of a float without a call into the maths library: half away from zero,
/// the sign of a zero kept, whole numbers (and NaN) as they are.
[[gnu::always_inline]] inline float roundHalfAway(float x) {
    if (!(std::fabs(x) < 8388608.0f)) return x;  // 2^23: every float from here on is whole
    const float t = float(static_cast<std::int32_t>(x));  // toward zero
    const float d = x - t;                                // exact
    const float r = d >= 0.5f ? t + 1 : d <= -0.5f ? t - 1 : t;
    return r == 0 ? std::copysign(0.0f, x) : r;
}
/// std::lround of a float, the same way (the maths library's for what a long cannot hold).
[[gnu::always_inline]] inline long roundToLong(float x) {
    return std::fabs(x) < 9.2e18f ? long(roundHalfAway(x)) : std::lround(x);
}

Uint8 channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// The largest rectangle of the given aspect inside `half`, centred.
Vec2 fitAspect(Vec2 half, float aspect) {
    if (aspect <= 0 || half.y <= 0) return half;
    if (half.x / half.y > aspect) return {half.y * aspect, half.y};
    return {half.x, half.x / aspect};
}

/// Texture sizes are rounded to a few percent so an object scaling through a
/// tween reuses textures instead of making one per frame.
int bucket(float pixels) {
    int p = std::max(1, int(roundToLong(pixels)));
    if (p <= 48) return p;
    int step = 1;
    while (p / step > 32) step *= 2;
    return (p + step / 2) / step * step;
}

/// The whole pixels SDL draws a copy to: each number cut toward zero.
SDL_Rect truncated(const SDL_FRect& r) { return {int(r.x), int(r.y), int(r.w), int(r.h)}; }

/// True when `inner` lies wholly within `outer`.
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    SDL_Rect both{};
    return SDL_IntersectRect(&outer, &inner, &both) && SDL_RectEquals(&both, &inner);
}

/// Whole-pixel rectangle of a texture of w x h centred on a point.
SDL_Rect centredRect(Vec2 centre, int w, int h) {
    return {int(roundToLong(centre.x - float(w) / 2)), int(roundToLong(centre.y - float(h) / 2)), w, h};
}

/// True when the triangles are the two halves of one upright rectangle, as a
/// rectangle shape in an upright frame is: it is then drawn as a rectangle fill.
bool uprightRectangle(const std::vector<SDL_FPoint>& v, SDL_Rect& out) {
    if (v.size() != 6) return false;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (SDL_FPoint p : v) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    for (SDL_FPoint p : v) {
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    }
    out = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return out.w > 0 && out.h > 0;
}

WorldRenderer::Orientation orientationOf(const WorldRenderer::Frame& f) {
    const bool mirrored = cross(f.x, f.y) > 0;  // an unmirrored frame has y pointing up on a y-down screen
    const Vec2 ax = mirrored ? f.x * -1.0f : f.x;
    return {std::atan2(ax.y, ax.x) * kRadToDeg, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
}

/// An object's button, image and text, each the first component of its kind as
/// getComponent finds it, found in one pass over its components.
struct DrawnParts {
    Button* button = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};
DrawnParts drawnParts(const GameObject& o) {
    static const ClassInfo& buttons = Button::staticClassInfo();
    static const ClassInfo& images = Image::staticClassInfo();
    static const ClassInfo& texts = Text::staticClassInfo();
    DrawnParts parts;
    for (const auto& c : o.components()) {
        for (const ClassInfo* k = &c->classInfo(); k; k = k->base()) {
            if (k == &buttons && !parts.button) parts.button = static_cast<Button*>(c.get());
            if (k == &images && !parts.image) parts.image = static_cast<Image*>(c.get());
            if (k == &texts && !parts.text) parts.text = static_cast<Text*>(c.get());
        }
    }
    return parts;
}

void collectParticles(GameObject& o, std::vector<const ParticleSystem*>& out) {
    if (!o.activeSelf() || o.destroyRequested()) return;
    static const ClassInfo& particles = ParticleSystem::staticClassInfo();
    for (auto& c : o.components()) {
        const ClassInfo* k = &c->classInfo();  // isA, without a call per component
        while (k && k != &particles) k = k->base();
        if (!k) continue;
        if (const auto* ps = static_cast<const ParticleSystem*>(c.get()); ps->enabled()) out.push_back(ps);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collectParticles(*o.child(i), out);
}

}  // namespace

WorldRenderer::Frame WorldRenderer::Frame::sub(Vec2 centre, float degrees, float scale) const {
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {map(centre), (x * c + y * s) * scale, (y * c - x * s) * scale};
}

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, RenderResources& resources)
    : renderer_(renderer), resources_(resources), cache_(renderer, kMinCacheBudget), stretched_(renderer),
      turned_(renderer), labelSizes_(kSettleFrames), blendedTriangles_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                (info.flags & SDL_RENDERER_TARGETTEXTURE);
    targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::beginFrame(World& world, int outputWidth, int outputHeight) {
    view_ = DesignView::fit(float(outputWidth), float(outputHeight));
    camera_ = Camera::mainOf(world);
    world_ = &world;
    // Particles draw over every root whose canvas sorts below them (their default
    // order of 100 puts effects over the screens): sorted by an insertion sort,
    // stable and without a buffer.
    rootsInDrawOrder(world, frameRoots_);
    frameParticles_.clear();
    for (GameObject* r : frameRoots_) collectParticles(*r, frameParticles_);
    for (std::size_t i = 1; i < frameParticles_.size(); ++i) {
        const ParticleSystem* p = frameParticles_[i];
        std::size_t j = i;
        for (; j > 0 && frameParticles_[j - 1]->sortingOrder > p->sortingOrder; --j) frameParticles_[j] = frameParticles_[j - 1];
        frameParticles_[j] = p;
    }
}

void WorldRenderer::hashValue(const void* data, std::size_t size) {
    // The bytes of one draw's inputs, eight at a time (a frame hashes every vertex of
    // its shapes), multiplied and folded so every bit reaches the low ones; the rest
    // one at a time, as FNV-1a does.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = itemHash_;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 31;
    }
    for (; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    itemHash_ = h;
}

void WorldRenderer::noteItem(float x0, float y0, float x1, float y1, bool scaled) {
    // A margin for rounding, the filtering of scaled copies and a turned copy's border.
    constexpr float kMargin = 3;
    const int l = int(std::floor(x0 - kMargin)), t = int(std::floor(y0 - kMargin));
    const int r = int(std::ceil(x1 + kMargin)), b = int(std::ceil(y1 + kMargin));
    items_.push_back({itemHash_, {l, t, std::max(r - l, 0), std::max(b - t, 0)}, scaled});
    itemHash_ = 14695981039346656037ull;
}

void WorldRenderer::walkFrame() {
    std::size_t next = 0;
    presses_.clear();
    for (GameObject* r : frameRoots_) {
        const auto* canvas = r->getComponent<Canvas>();
        const int order = canvas ? canvas->sortingOrder : 0;
        while (next < frameParticles_.size() && frameParticles_[next]->sortingOrder < order) drawParticles(*frameParticles_[next++]);
        useViewOf(*r);
        drawTree(*r, presses_);
    }
    while (next < frameParticles_.size()) drawParticles(*frameParticles_[next++]);
}

bool WorldRenderer::needsDrawing(World& world, int outputWidth, int outputHeight) {
    beginFrame(world, outputWidth, outputHeight);
    // The same walk as a drawn frame, noting each draw's inputs and the pixels it
    // would cover instead of drawing.
    items_.clear();
    subtrees_.clear();
    maskSeen_ = false;
    itemHash_ = 14695981039346656037ull;
    hash(outputWidth), hash(outputHeight), hash(camera_ ? camera_->backgroundColor : kNoCamera);
    noteItem(0, 0, float(outputWidth), float(outputHeight));
    hashing_ = true;
    roots_ = &frameRoots_;
    particles_ = &frameParticles_;
    walkFrame();
    hashing_ = false;
    std::uint64_t frameHash = 14695981039346656037ull;
    for (const Item& item : items_) frameHash = (frameHash ^ item.hash) * 1099511628211ull;
    hashed_ = true;
    hashedWidth_ = outputWidth, hashedHeight_ = outputHeight;
    hashChanged_ = !everDrawn_ || frameHash != drawnHash_;
    if (hashChanged_) {
        drawnHash_ = frameHash;
        // A sprite whose size changed is drawn from a rounded size until it has held
        // its size for a while: frames go on being drawn (cheaply when nothing else
        // changed) until it has settled.
        settling_ = kSettleFrames + 2;
        return true;
    }
    if (settling_ > 0) {
        --settling_;
        return true;
    }
    finishFrame(false);
    return false;
}

void WorldRenderer::draw(World& world, int outputWidth, int outputHeight) {
    if (log_) log_->clear();
    everDrawn_ = true;
    hashed_ = false;
    startFrame(world, outputWidth, outputHeight);
    drawPass(nullptr);
    finishFrame(true);
}

void WorldRenderer::drawChanges(World& world, int outputWidth, int outputHeight, bool whole, std::vector<SDL_Rect>& drawn) {
    drawn.clear();
    const SDL_Rect all{0, 0, outputWidth, outputHeight};
    if (!hashed_ || !output_ || !everDrawn_ || maskSeen_) whole = true;
    whole = whole || lastWidth_ != outputWidth || lastHeight_ != outputHeight;
    if (!whole) {
        changedRects(drawn);
        // Changed, but no single draw shows where: drawn whole to be safe.
        if (drawn.empty() && hashChanged_) whole = true;
        // Drawing a large part again piece by piece costs more than drawing it whole.
        long area = 0;
        for (const SDL_Rect& r : drawn) area += long(r.w) * r.h;
        if (area * 2 > long(outputWidth) * outputHeight) whole = true;
    }
    if (log_) log_->clear();
    everDrawn_ = true;
    // Right after needsDrawing, its walk has found this frame's roots and particles.
    const bool found = hashed_ && world_ == &world && hashedWidth_ == outputWidth && hashedHeight_ == outputHeight;
    startFrame(world, outputWidth, outputHeight, found);
    if (whole) {
        drawn.assign(1, all);
        drawPass(nullptr);
    } else {
        drawPass(&drawn);
    }
    lastItems_.swap(items_);
    lastWidth_ = outputWidth, lastHeight_ = outputHeight;
    hashed_ = false;
    finishFrame(true);
}

void WorldRenderer::changedRects(std::vector<SDL_Rect>& out) const {
    // The draws of the two frames matched from both ends; in the stretch between
    // them a changed draw marks both where it was and where it is now (a stretch
    // of different lengths, something appearing or going: all of it).
    const std::vector<Item>& a = lastItems_;
    const std::vector<Item>& b = items_;
    out.reserve(64);  // once: a frame allocates nothing
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].hash == b[head].hash && SDL_RectEquals(&a[head].box, &b[head].box)) ++head;
    std::size_t ta = a.size(), tb = b.size();
    while (ta > head && tb > head && a[ta - 1].hash == b[tb - 1].hash && SDL_RectEquals(&a[ta - 1].box, &b[tb - 1].box)) --ta, --tb;
    const auto add = [&out](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        SDL_Rect merged = r;
        // Merged with every rectangle it touches, until none is left to merge, unless
        // the two together would draw much more than each on its own (two things that
        // move side by side); those stay apart and are cut apart below.
        const auto area = [](const SDL_Rect& x) { return long(x.w) * x.h; };
        for (bool again = true; again;) {
            again = false;
            for (std::size_t i = 0; i < out.size(); ++i) {
                SDL_Rect grown{out[i].x - 16, out[i].y - 16, out[i].w + 32, out[i].h + 32};
                SDL_Rect both{};
                if (SDL_HasIntersection(&grown, &merged)) SDL_UnionRect(&out[i], &merged, &both);
                if (area(both) > 0 && area(both) * 4 <= (area(out[i]) + area(merged)) * 5 + 4 * 4096) {
                    SDL_UnionRect(&out[i], &merged, &merged);
                    out[i] = out.back();
                    out.pop_back();
                    again = true;
                    break;
                }
            }
        }
        out.push_back(merged);
    };
    if (ta - head == tb - head) {
        for (std::size_t i = head; i < ta; ++i) {
            if (a[i].hash == b[i].hash && SDL_RectEquals(&a[i].box, &b[i].box)) continue;
            add(a[i].box);
            add(b[i].box);
        }
    } else {
        for (std::size_t i = head; i < ta; ++i) add(a[i].box);
        for (std::size_t i = head; i < tb; ++i) add(b[i].box);
    }
    // A scaled copy is never cut by a rectangle's edge: SDL would sample the part
    // inside from slightly different source pixels than a whole copy does.
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t i = 0; i < out.size() && !grown; ++i) {
            for (const Item& item : b) {
                SDL_Rect both;
                if (!item.scaled || !SDL_IntersectRect(&out[i], &item.box, &both) || SDL_RectEquals(&both, &item.box)) continue;
                const SDL_Rect r = out[i];
                out[i] = out.back();
                out.pop_back();
                SDL_Rect merged;
                SDL_UnionRect(&r, &item.box, &merged);
                add(merged);
                grown = true;
                break;
            }
        }
    }
    // Few rectangles: each costs a clear and the draws it touches.
    constexpr std::size_t kMaxRects = 8;
    while (out.size() > kMaxRects) {
        SDL_Rect last = out.back();
        out.pop_back();
        SDL_UnionRect(&out.back(), &last, &out.back());
    }
    // Nor may they overlap: a draw is made once in each rectangle it touches. Of two
    // that overlap, the second is cut to what the first leaves of it (a pulsing button
    // beside a breathing animal is not one rectangle over both), unless that would cut
    // a scaled copy or make too many pieces: then they become one.
    constexpr std::size_t kMaxPieces = 16;
    const auto cutsScaled = [&b](const SDL_Rect& r) {
        for (const Item& item : b) {
            SDL_Rect both;
            if (item.scaled && SDL_IntersectRect(&r, &item.box, &both) && !SDL_RectEquals(&both, &item.box)) return true;
        }
        return false;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < out.size() && !changed; ++i) {
            for (std::size_t j = i + 1; j < out.size() && !changed; ++j) {
                SDL_Rect both{};
                if (!SDL_IntersectRect(&out[i], &out[j], &both)) continue;
                changed = true;
                const SDL_Rect r = out[j];
                const SDL_Rect around[4] = {
                    {r.x, r.y, r.w, both.y - r.y},                                     // above
                    {r.x, both.y + both.h, r.w, r.y + r.h - (both.y + both.h)},        // below
                    {r.x, both.y, both.x - r.x, both.h},                               // left
                    {both.x + both.w, both.y, r.x + r.w - (both.x + both.w), both.h},  // right
                };
                std::size_t pieces = 0;
                bool cut = true;
                for (const SDL_Rect& p : around) {
                    if (p.w <= 0 || p.h <= 0) continue;
                    ++pieces;
                    cut = cut && !cutsScaled(p);
                }
                cut = cut && out.size() - 1 + pieces <= kMaxPieces;
                out.erase(out.begin() + std::ptrdiff_t(j));
                if (cut) {
                    for (const SDL_Rect& p : around) {
                        if (p.w > 0 && p.h > 0) out.push_back(p);
                    }
                } else {
                    SDL_UnionRect(&out[i], &r, &out[i]);
                }
            }
        }
    }
    const SDL_Rect all{0, 0, lastWidth_, lastHeight_};
    for (SDL_Rect& r : out) SDL_IntersectRect(&r, &all, &r);
    std::erase_if(out, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
}

void WorldRenderer::startFrame(World& world, int outputWidth, int outputHeight, bool found) {
    cache_.setBudget(fixedBudget_ ? fixedBudget_
                                  : std::max(kMinCacheBudget, kScreenfuls * std::size_t(std::max(outputWidth, 1)) *
                                                                  std::size_t(std::max(outputHeight, 1)) * 4));
    if (!found) beginFrame(world, outputWidth, outputHeight);
}

SDL_Rect WorldRenderer::designArea() const {
    return {int(roundToLong(view_.offsetX)), int(roundToLong(view_.offsetY)), int(roundToLong(kDesignWidth * view_.scale)),
            int(roundToLong(kDesignHeight * view_.scale))};
}

void WorldRenderer::drawPass(const std::vector<SDL_Rect>* regions) {
    const SDL_Rect area = designArea();
    area_ = area;
    const SDL_Color bg = toSdl(camera_ ? camera_->backgroundColor : kNoCamera);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    regionClips_.clear();
    if (regions) {
        // Only these parts of the output are drawn again: the clear is a fill of each
        // (the bars' black only where a part reaches past the design area).
        partFloors_.clear();
        for (const SDL_Rect& region : *regions) {
            SDL_Rect inside{};
            const bool inArea = SDL_IntersectRect(&area, &region, &inside);
            if (!inArea || !SDL_RectEquals(&inside, &region)) {
                SDL_RenderSetClipRect(renderer_, &region);
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderFillRect(renderer_, &region);
            }
            if (!inArea) continue;
            // Where an opaque picture hides much of a part, what lies below it is not
            // drawn there, nor is the background.
            const std::size_t first = regionClips_.size();
            splitByCovers(inside, 0, 1, 0);
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            for (std::size_t i = first; i < regionClips_.size(); ++i) {
                if (partFloors_[i] > 0) continue;
                SDL_RenderSetClipRect(renderer_, &regionClips_[i]);
                SDL_RenderFillRect(renderer_, &area);
            }
        }
        clip_ = regionClips_.empty() ? SDL_Rect{} : regionClips_.front();
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &area);
        clip_ = area;
    }
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (regions && regions->empty()) return;

    roots_ = &frameRoots_;
    particles_ = &frameParticles_;
    // Every part is drawn in one walk of the frame: each draw goes to the parts it
    // touches, in turn (the parts do not overlap, so each sees the draws in order).
    inParts_ = regions != nullptr;
    nextItem_ = 1;  // after the background
    nextTree_ = 0;
    skipTrees_ = true;
    walkFrame();
    inParts_ = false;
}

void WorldRenderer::splitByCovers(const SDL_Rect& rect, std::size_t floor, std::size_t searchFrom, int depth) {
    if (rect.w <= 0 || rect.h <= 0) return;
    constexpr int kMaxDepth = 4;
    constexpr std::size_t kMaxParts = 32;  // a bit each in hits_
    long hiddenArea = 0;
    std::size_t by = 0;
    SDL_Rect hidden{};
    if (depth < kMaxDepth && regionClips_.size() + 5 <= kMaxParts) {
        for (std::size_t k = searchFrom; k < items_.size(); ++k) {
            SDL_Rect both{};
            if (items_[k].cover.w <= 0 || !SDL_IntersectRect(&items_[k].cover, &rect, &both)) continue;
            const long a = long(both.w) * both.h;
            if (a >= hiddenArea) hiddenArea = a, by = k, hidden = both;  // of equals, the topmost
        }
    }
    // A split costs each draw of the parts a clip of its own: only for a good share.
    if (hiddenArea < 1024 || hiddenArea * 4 < long(rect.w) * rect.h) {
        regionClips_.push_back(rect);
        partFloors_.push_back(floor);
        return;
    }
    splitByCovers(hidden, by, by + 1, depth + 1);
    // The rest of the rectangle: the bands above and below the hidden piece, and beside it.
    const int top = hidden.y - rect.y, bottom = rect.y + rect.h - (hidden.y + hidden.h);
    splitByCovers({rect.x, rect.y, rect.w, top}, floor, searchFrom, depth + 1);
    splitByCovers({rect.x, hidden.y + hidden.h, rect.w, bottom}, floor, searchFrom, depth + 1);
    splitByCovers({rect.x, hidden.y, hidden.x - rect.x, hidden.h}, floor, searchFrom, depth + 1);
    splitByCovers({hidden.x + hidden.w, hidden.y, rect.x + rect.w - (hidden.x + hidden.w), hidden.h}, floor, searchFrom, depth + 1);
}

bool WorldRenderer::inRegion() {
    hits_ = 0;
    if (!inParts_) return true;
    if (nextItem_ >= items_.size()) {
        hits_ = regionClips_.size() >= 32 ? ~0u : (1u << regionClips_.size()) - 1;  // a draw the noted walk did not make
        return true;
    }
    const std::size_t index = nextItem_++;
    const SDL_Rect& box = items_[index].box;
    for (std::size_t i = 0; i < regionClips_.size(); ++i) {
        if (index >= partFloors_[i] && SDL_HasIntersection(&box, &regionClips_[i])) hits_ |= 1u << i;
    }
    return hits_ != 0;
}

void WorldRenderer::finishFrame(bool drawn) {
    world_ = nullptr;
    roots_ = nullptr;
    particles_ = nullptr;
    for (const auto& [file, size] : requested_) resources_.dropSvgRequest(file, size.first, size.second);  // mispredicted
    requested_.clear();
    svgsRequested_ = false;
    if (!drawn) return;

    SDL_RenderSetClipRect(renderer_, nullptr);
    // Text layouts name cached lines: one whose line was evicted is rebuilt when next
    // wanted (layoutText looks), so an eviction does not lay out every label again.
    // The cache never lets go of a texture the frame used: when it lets any go, the
    // pixels kept beside textures this frame did not use go too.
    // When the kept pixels fill most of their budget, those not wanted for a while go
    // too (a pulse comes back to its sizes within that while).
    constexpr std::uint64_t kKeptPixelFrames = 240;
    const std::uint64_t frame = cache_.frame();
    if (cache_.endFrame()) {
        ++cacheEpoch_;
        dropKeptPixels(frame);
    } else if (keptPixelBytes_ > keptPixelBudget() / 4 * 3 && frame > kKeptPixelFrames) {
        dropKeptPixels(frame - kKeptPixelFrames);
    }
    turned_.endFrame();
    labelSizes_.endFrame(cache_.frame());
    std::sort(shapesThisFrame_.begin(), shapesThisFrame_.end());
    shapesLastFrame_.swap(shapesThisFrame_);
    shapesThisFrame_.clear();
    for (auto it = recentSizes_.begin(); it != recentSizes_.end();) {
        auto& sizes = it->second;
        std::erase_if(sizes, [&](const RecentSize& r) { return r.frame + kSettleFrames < cache_.frame(); });
        it = sizes.empty() ? recentSizes_.erase(it) : std::next(it);
    }
}

void WorldRenderer::useViewOf(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    const RootView v = viewOf(*world_, *root);
    cameraPosition_ = v.position;
    cameraScale_ = 1.0f / v.unitsPerDesign;
}

Vec2 WorldRenderer::worldToPixel(Vec2 world) const {
    return view_.toPixel((world - cameraPosition_) * cameraScale_);
}

WorldRenderer::Frame WorldRenderer::objectFrame(const GameObject& o, const std::vector<Press>& presses) const {
    const float rot = o.rotation();
    const Vec3 s = o.lossyScale();
    const Vec2 ax = rotate({s.x, 0}, rot), ay = rotate({0, s.y}, rot);
    const float k = cameraScale_ * view_.scale;
    Frame f{worldToPixel(o.position().xy()), {ax.x * k, -ax.y * k}, {ay.x * k, -ay.y * k}};
    if (intoTargetOn_) f = compose(intoTarget_, f);
    for (const Press& p : presses) {
        f.origin = p.centre + (f.origin - p.centre) * p.factor;
        f.x = f.x * p.factor;
        f.y = f.y * p.factor;
    }
    return f;
}

void WorldRenderer::drawTree(GameObject& o, std::vector<Press>& presses) {
    if (!o.activeSelf() || o.destroyRequested()) return;
    // Noting a frame: each tree's span of draws and the pixels they cover, so a frame
    // drawn in pieces passes over a tree none of whose draws meets a piece.
    std::size_t noted = subtrees_.size();
    if (hashing_ && !collecting_) {
        subtrees_.push_back({&o, items_.size(), 0, 0, {}});
    } else if (inParts_ && !collecting_ && skipTrees_) {
        if (nextTree_ >= subtrees_.size() || subtrees_[nextTree_].object != &o || subtrees_[nextTree_].firstItem != nextItem_) {
            skipTrees_ = false;  // the walk went another way than the noted one: draws are matched one by one
        } else {
            const Subtree& tree = subtrees_[nextTree_];
            bool meets = false;
            for (std::size_t i = 0; i < regionClips_.size() && !meets; ++i) meets = SDL_HasIntersection(&tree.box, &regionClips_[i]);
            if (!meets) {
                nextItem_ = tree.endItem;
                nextTree_ = tree.endTree;
                return;
            }
            ++nextTree_;
        }
    }
    drawObject(o, presses);
    if (hashing_ && !collecting_) {
        Subtree& tree = subtrees_[noted];
        tree.endItem = items_.size();
        tree.endTree = subtrees_.size();
        for (std::size_t i = tree.firstItem; i < tree.endItem; ++i) SDL_UnionRect(&tree.box, &items_[i].box, &tree.box);
    }
}

void WorldRenderer::drawObject(GameObject& o, std::vector<Press>& presses) {
    Frame f = objectFrame(o, presses);
    const DrawnParts parts = drawnParts(o);
    enum class Feedback { none, pressed, greyed } feedback = Feedback::none;
    if (auto* b = parts.button; b && b->enabled()) {
        if (!b->interactable) {
            feedback = Feedback::greyed;
        } else if (b->pressed()) {
            // A held button shrinks a little about its centre, children included.
            feedback = Feedback::pressed;
            presses.push_back({f.origin, kPressedScale});
            f = objectFrame(o, presses);
        }
    }
    const Vec2 half = o.size() * 0.5f;
    if (auto* image = parts.image; image && image->enabled()) {
        Color c = image->color;
        if (feedback == Feedback::pressed) {
            c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
        } else if (feedback == Feedback::greyed) {
            const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            c = {lerp(c.r, grey, 0.8f) * 0.75f, lerp(c.g, grey, 0.8f) * 0.75f, lerp(c.b, grey, 0.8f) * 0.75f, c.a};
        }
        drawImage(*image, f, half, c);
    }
    if (auto* text = parts.text; text && text->enabled()) drawText(*text, f, half);
    drawChildren(o, f, presses);
    if (feedback == Feedback::pressed) presses.pop_back();
}

int WorldRenderer::segmentsFor(float pixelRadius) const {
    return std::clamp(int(pixelRadius / 4), 2, 24);
}

void WorldRenderer::drawImage(const Image& image, const Frame& f, Vec2 half, Color c) {
    if (c.a <= 0) return;
    const Fill fill{image.fillMethod, image.fillOrigin, image.fillAmount()};
    const Color outline{image.outlineColor.r, image.outlineColor.g, image.outlineColor.b, image.outlineColor.a * c.a};
    if (image.sprite.empty()) {
        drawShape(image.shape, f, half, image.cornerRadius, c, fill, outline, image.outlineWidth);
        return;
    }
    drawnFor_ = &image;
    drawSprite(image.sprite, f, half, c, fill, image.preserveAspect, 0);
    drawnFor_ = nullptr;
    if (image.outlineWidth > 0 && outline.a > 0) {
        drawShape(image.shape, f, half, image.cornerRadius, {0, 0, 0, 0}, fill, outline,
                  image.outlineWidth);
    }
}

void WorldRenderer::drawShape(ShapeKind kind, const Frame& f, Vec2 half, float cornerRadius, Color color,
                              const Fill& fill, Color outline, float outlineWidth) {
    if (collecting_) return;
    const float px = std::max(length(f.x) * half.x, length(f.y) * half.y);
    const float radiusPx = kind == ShapeKind::circle ? px : std::min(cornerRadius * length(f.x), px);
    const int segments = segmentsFor(radiusPx);
    if (color.a > 0) fillTriangles(localShape({kind, half, cornerRadius, segments, fill.method, fill.origin, fill.amount, 0}), f, color);
    // The outline frames the whole shape whatever the fill, so a bar shows its frame.
    if (outlineWidth > 0 && outline.a > 0) {
        fillTriangles(localShape({kind, half, cornerRadius, segments, FillMethod::none, 0, 1, outlineWidth}), f, outline);
    }
}

std::size_t WorldRenderer::ShapeKeyHash::operator()(const ShapeKey& k) const {
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](const void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    mix(&k.kind, sizeof k.kind), mix(&k.half, sizeof k.half), mix(&k.cornerRadius, sizeof k.cornerRadius);
    mix(&k.segments, sizeof k.segments), mix(&k.fill, sizeof k.fill), mix(&k.origin, sizeof k.origin);
    mix(&k.amount, sizeof k.amount), mix(&k.outlineWidth, sizeof k.outlineWidth);
    return std::size_t(h);
}

const std::vector<Vec2>& WorldRenderer::localShape(const ShapeKey& key) {
    // The triangles of a shape in its own units depend on these few numbers alone, so
    // each is made once and kept (a frame draws the same shapes again and again).
    if (auto it = localShapes_.find(key); it != localShapes_.end()) return it->second;
    constexpr std::size_t kMaxShapes = 4096;  // a shape tweening through sizes makes one a frame
    if (localShapes_.size() >= kMaxShapes) localShapes_.clear();
    std::vector<Vec2> triangles;
    if (key.outlineWidth > 0) {
        triangles = outlineRing(key.kind, key.half, key.cornerRadius, key.outlineWidth, key.segments);
    } else {
        triangles = filledTriangles(shapeOutline(key.kind, key.half, key.cornerRadius, key.segments), key.half, key.fill,
                                    key.origin, key.amount);
    }
    return localShapes_.emplace(key, std::move(triangles)).first->second;
}

void WorldRenderer::fillTriangles(const std::vector<Vec2>& local, const Frame& f, Color c) {
    if (local.empty() || !inRegion()) return;
    // Whole pixels: SDL draws a triangle pair that forms an upright rectangle
    // through its rectangle path, which rounds differently from its triangles
    // and would leave a one-pixel seam at fractional positions.
    points_.clear();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 p : local) {
        const Vec2 q = f.map(p);
        const SDL_FPoint v{roundHalfAway(q.x), roundHalfAway(q.y)};
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        points_.push_back(v);
    }
    const SDL_Color col = toSdl(c);
    SDL_Rect rect;
    const bool upright = uprightRectangle(points_, rect);
    if (hashing_ && upright) {
        hashValue(points_.data(), points_.size() * sizeof(SDL_FPoint));
        hash(col);
        noteItem(x0, y0, x1 + 1, y1 + 1);
        if (col.a == 255) items_.back().cover = rect;  // written without blending
        return;
    }
    if (upright) {
        inEachRegion([&] {
            fillRect(rect, col);
            record(nullptr, rect);
        });
        return;
    }
    // Any other shape drawn the same way two frames running becomes a white mask,
    // made once at its place within whole pixels and copied tinted from then on;
    // one that changes every frame (particles, a shape in a tween) stays triangles.
    const int w = int(x1 - x0) + 1, h = int(y1 - y0) + 1;
    std::vector<SDL_FPoint>& shifted = shifted_;
    shifted.assign(points_.begin(), points_.end());
    for (SDL_FPoint& p : shifted) p = {p.x - x0, p.y - y0};
    const std::uint64_t shapeHash = hashVertices(shifted);
    const std::uint64_t seen = shapeHash ^ (std::uint64_t(std::uint32_t(w)) << 32 | std::uint32_t(h)) * 0x9E3779B97F4A7C15ull;
    CachedTexture* t = shapeMask({shapeHash, w, h});  // its key left in shapeKey_ when not kept
    if (hashing_) {
        // Triangles and the mask made from them blend translucent edges a little
        // differently: which of the two the frame draws is part of what it draws.
        const bool asMask = t || std::binary_search(shapesLastFrame_.begin(), shapesLastFrame_.end(), seen);
        hashValue(points_.data(), points_.size() * sizeof(SDL_FPoint));
        hash(col), hash(asMask);
        noteItem(x0, y0, x1 + 1, y1 + 1);
        return;
    }
    if (t) cache_.use(*t);
    if (!t && std::binary_search(shapesLastFrame_.begin(), shapesLastFrame_.end(), seen)) {
        t = cache_.add(shapeKey_, rasteriseTriangles(shifted, w, h));
        if (t) shapeMasks_.emplace(ShapeMaskId{shapeHash, w, h}, t);
    }
    if (!t) {
        vertices_.clear();
        for (SDL_FPoint p : points_) vertices_.push_back({p, col, {0, 0}});
        // SDL's software renderer blends each triangle through a surface it makes for
        // that triangle. An opaque one blended onto the opaque output is written as it
        // is, so it is drawn without blending and without that surface; the same pixels.
        // A translucent one goes through a kept texture instead (blended_triangles.h).
        inEachRegion([&] {
            const bool direct = software_ && col.a == 255 && !SDL_GetRenderTarget(renderer_);
            if (direct) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            if (direct || !software_ || !blendedTriangles_.fill(vertices_, clip_, output_)) {
                SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), nullptr, 0);
            }
            if (direct) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            record(nullptr, {int(x0), int(y0), w, h});
        });
        shapesThisFrame_.push_back(seen);
        return;
    }
    const SDL_Rect dst{int(x0), int(y0), w, h};
    SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t->texture, col.a);
    inEachRegion([&] {
        SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
        record(t->texture, dst);
    });
}

WorldRenderer::CachedTexture* WorldRenderer::shapeMask(const ShapeMaskId& id) {
    if (shapeMasksEpoch_ != cacheEpoch_ || shapeMasks_.size() > 4096) {
        shapeMasks_.clear();  // entries may have gone with an eviction
        shapeMasksEpoch_ = cacheEpoch_;
    }
    if (auto it = shapeMasks_.find(id); it != shapeMasks_.end()) return it->second;
    std::string& key = shapeKey_;
    key.assign("g:");
    appendNumber(key, static_cast<long long>(id.hash));
    key += '@';
    appendNumber(key, id.w);
    key += 'x';
    appendNumber(key, id.h);
    CachedTexture* t = cache_.peek(key);
    if (t) shapeMasks_.emplace(id, t);
    return t;
}

void WorldRenderer::fillRect(const SDL_Rect& rect, SDL_Color col) {
    if (col.a == 255) {
        // Opaque: written as it is, without SDL's per-pixel blending.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // Translucent (a dimming panel): blended straight into the output surface when
    // the software renderer draws into one we know, after what is queued before it.
    if (output_ && !SDL_GetRenderTarget(renderer_) && canBlendFill(output_)) {
        SDL_RenderFlush(renderer_);
        if (blendFillRect(output_, rect, clip_, col)) return;
    }
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRect(renderer_, &rect);
}

void WorldRenderer::texturedTriangles(const std::vector<Vec2>& local, const Frame& f, Color c, SDL_Texture* texture,
                                      Vec2 uvHalf) {
    if (local.empty() || uvHalf.x <= 0 || uvHalf.y <= 0 || !inRegion()) return;
    const SDL_Color col = toSdl(c);
    vertices_.clear();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 p : local) {
        const Vec2 q = f.map(p);
        SDL_Vertex v{{roundHalfAway(q.x), roundHalfAway(q.y)}, col, {0, 0}};
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        // SDL refuses the whole batch if one coordinate strays below 0 by a rounding error.
        v.tex_coord = {std::clamp((p.x + uvHalf.x) / (2 * uvHalf.x), 0.0f, 1.0f),
                       std::clamp((uvHalf.y - p.y) / (2 * uvHalf.y), 0.0f, 1.0f)};
        vertices_.push_back(v);
    }
    if (hashing_) {
        hash(texture);
        hashValue(vertices_.data(), vertices_.size() * sizeof(SDL_Vertex));
        noteItem(x0, y0, x1 + 1, y1 + 1);
        return;
    }
    inEachRegion([&] {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), nullptr, 0);
        record(texture, {int(x0), int(y0), int(x1 - x0), int(y1 - y0)});
    });
}

void WorldRenderer::record(SDL_Texture* texture, const SDL_Rect& rect) {
    if (!log_) return;
    // Under a mask only the part inside it is drawn: the baseline copies that part too.
    SDL_Rect shown = rect;
    if (masks_ > 0 && !SDL_IntersectRect(&rect, &clip_, &shown)) return;
    log_->push_back({texture, shown});
}

float WorldRenderer::spriteAspect(const std::string& name, int depth) {
    const ArtSprite* s = resources_.manifest().find(name);
    if (!s || depth > kMaxDepth) return 0;
    if (s->aspect > 0) return s->aspect;
    switch (s->kind) {
        case ArtSprite::Kind::emoji:
            if (SDL_Surface* g = resources_.emojiGlyph(s->utf8); g && g->h > 0) return float(g->w) / float(g->h);
            return 0;
        case ArtSprite::Kind::svg: return resources_.svgAspect(s->file);
        case ArtSprite::Kind::shape: return 0;
        case ArtSprite::Kind::composite: return spriteAspect(s->layers.front().sprite, depth + 1);
    }
    return 0;
}

void WorldRenderer::drawSprite(const std::string& name, const Frame& f, Vec2 half, Color tint, const Fill& fill,
                               bool keepAspect, int depth) {
    const ArtManifest& manifest = resources_.manifest();
    const ArtSprite* s = manifest.find(name);
    if (!s) {
        if (manifest.size() == 0 && !manifest.errors().empty()) {
            // No manifest at all (already reported): plain shapes stand in.
            drawShape(ShapeKind::roundRect, f, half, std::min(half.x, half.y) * 0.25f, tint, fill, {}, 0);
            return;
        }
        resources_.warnOnce("sprite:" + name, "art: no sprite named \"" + name + "\" in the art manifest (drawn magenta)");
        drawShape(ShapeKind::rect, f, half, 0, {kMissingArt.r, kMissingArt.g, kMissingArt.b, tint.a}, fill, {}, 0);
        return;
    }
    switch (s->kind) {
        case ArtSprite::Kind::emoji: drawEmoji(*s, name, f, half, tint, fill, keepAspect); break;
        case ArtSprite::Kind::svg: drawSvg(*s, f, half, tint, fill, keepAspect); break;
        case ArtSprite::Kind::shape: {
            const Vec2 h = keepAspect ? fitAspect(half, s->aspect) : half;
            drawShape(s->shape, f, h, s->cornerRadius, times(s->color, tint), fill, {}, 0);
            break;
        }
        case ArtSprite::Kind::composite: {
            if (depth >= kMaxDepth || fill.amount <= 0) return;
            const Vec2 h = keepAspect ? fitAspect(half, spriteAspect(name, depth)) : half;
            // Layers draw whole: a fill cut through separate layers would not read as one.
            for (const ArtLayer& layer : s->layers) {
                const Frame lf = f.sub({layer.offset.x * 2 * h.x, layer.offset.y * 2 * h.y}, layer.rotation, layer.scale);
                drawSprite(layer.sprite, lf, h, tint, Fill{}, keepAspect, depth + 1);
            }
            break;
        }
    }
}

void WorldRenderer::drawEmoji(const ArtSprite& sprite, const std::string& name, const Frame& f, Vec2 half, Color tint,
                              const Fill& fill, bool keepAspect) {
    if (collecting_) return;
    SDL_Surface* glyph = resources_.emojiGlyph(sprite.utf8);
    if (!glyph) {
        resources_.warnOnce("glyph:" + name, "art: sprite \"" + name + "\" could not be drawn from the emoji font (plain shape instead)");
        drawShape(ShapeKind::roundRect, f, half, std::min(half.x, half.y) * 0.25f, tint, fill, {}, 0);
        return;
    }
    const float aspect = sprite.aspect > 0 ? sprite.aspect : float(glyph->w) / float(glyph->h);
    const Vec2 h = keepAspect ? fitAspect(half, aspect) : half;
    const float pw = length(f.x) * 2 * h.x, ph = length(f.y) * 2 * h.y;
    if (pw < 0.5f || ph < 0.5f || fill.amount <= 0) return;
    if (CachedTexture* t = spriteTexture(sprite, pw, ph, referenceSize(h))) drawTexture(spriteKey_, *t, f, h, tint, fill);
}

void WorldRenderer::drawSvg(const ArtSprite& sprite, const Frame& f, Vec2 half, Color tint, const Fill& fill,
                            bool keepAspect) {
    const float aspect = sprite.aspect > 0 ? sprite.aspect : resources_.svgAspect(sprite.file);
    const Vec2 h = keepAspect ? fitAspect(half, aspect) : half;
    const float pw = length(f.x) * 2 * h.x, ph = length(f.y) * 2 * h.y;
    if (pw < 0.5f || ph < 0.5f || fill.amount <= 0) return;
    if (collecting_) {
        const SpriteSize size = spriteSize(sprite, pw, ph, false, referenceSize(h));
        if (!cache_.contains(spriteKey_)) {
            resources_.requestSvg(sprite.file, size.w, size.h);
            requested_.push_back({sprite.file, {size.w, size.h}});
        }
        return;
    }
    // Rasterised once per size and kept: a frame never rasterises a size it
    // already has, and a broken file is not tried again.
    CachedTexture* t = spriteTexture(sprite, pw, ph, referenceSize(h));
    if (!t) {
        drawShape(ShapeKind::roundRect, f, half, std::min(half.x, half.y) * 0.25f,
                  {kMissingArt.r, kMissingArt.g, kMissingArt.b, tint.a}, fill, {}, 0);
        return;
    }
    drawTexture(spriteKey_, *t, f, h, tint, fill);
}

WorldRenderer::CachedTexture* WorldRenderer::spriteTexture(const ArtSprite& sprite, float pw, float ph,
                                                          SpriteSize reference) {
    const SpriteSize size = spriteSize(sprite, pw, ph, true, reference);
    if (CachedTexture* t = cache_.find(spriteKey_)) return t;
    if (sprite.kind != ArtSprite::Kind::svg) return cache_.add(spriteKey_, scaleSurface(resources_.emojiGlyph(sprite.utf8), size.w, size.h));
    // The walk for missing SVGs builds other keys in spriteKey_ meanwhile.
    const std::string key = spriteKey_;
    if (!svgsRequested_) requestMissingSvgs();
    SDL_Surface* s = resources_.rasteriseSvg(sprite.file, size.w, size.h);
    CachedTexture* t = cache_.addCopy(key, s);
    resources_.recycleSvg(s);  // written to the disk cache while the frame goes on
    spriteKey_ = key;
    return t;
}

WorldRenderer::SpriteSize WorldRenderer::referenceSize(Vec2 h) const {
    const float k = cameraScale_ * view_.scale * referenceFactor_;  // design units to pixels, unscaled
    const int w = int(std::lround(2 * h.x * k)), hh = int(std::lround(2 * h.y * k));
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (w < 1 || hh < 1 || long(w) * hh > std::max(long(ow) * oh, 1L)) return {};
    return {w, hh};
}

WorldRenderer::SpriteSize WorldRenderer::spriteSize(const ArtSprite& sprite, float pw, float ph, bool remember,
                                                    SpriteSize reference) {
    std::string& source = spriteSource_;
    source.assign(sprite.kind == ArtSprite::Kind::svg ? "s:" : "e:");
    source.append(sprite.kind == ArtSprite::Kind::svg ? sprite.file : sprite.utf8);
    const int w = std::max(1, int(roundToLong(pw))), h = std::max(1, int(roundToLong(ph)));
    const auto keyFor = [&](int kw, int kh) {
        spriteKey_.assign(source);
        spriteKey_ += '@';
        appendNumber(spriteKey_, kw);
        spriteKey_ += 'x';
        appendNumber(spriteKey_, kh);
    };
    // A sprite drawn at one size is made at exactly that size, so it is copied 1:1.
    // One whose size keeps changing (a tween, breathing) uses sizes rounded to a
    // few percent instead, scaled as it is copied, so it does not make a texture
    // every frame.
    // Particles, which shrink or grow all their lives, are drawn from their sprite made
    // at the largest size of their life (referenceSize), scaled.
    if (referenceFactor_ != 1 && reference.w > 0) {
        keyFor(reference.w, reference.h);
        return reference;
    }
    keyFor(w, h);
    const bool settled = settledSize(source, w, h, remember);
    if (settled || cache_.contains(spriteKey_)) return {w, h};
    const int bw = bucket(pw), bh = bucket(ph);
    keyFor(bw, bh);
    // A size only passed through (a card growing in or going out, a star shrinking away)
    // is drawn scaled from the sprite at its unscaled size, made once, rather than made at
    // each bucket on the way; a bucket one image holds for several frames running
    // (breathing, a slow tween) is made. (Many stars shrinking one after another pass
    // through the same bucket in frames that follow each other, each only once.) A sprite
    // whose own size changes (not its scale) has no such stand-in.
    constexpr int kHeldFrames = 4;
    const bool scaled = std::abs(reference.w - w) > 1 || std::abs(reference.h - h) > 1;
    const auto held = [&] {
        const std::uint64_t image = std::uint64_t(reinterpret_cast<std::uintptr_t>(drawnFor_)) * 0x9E3779B97F4A7C15ull;
        return bucketsSeen_.want(std::hash<std::string>{}(spriteKey_) ^ image, cache_.frame()).run >= kHeldFrames;
    };
    if (reference.w > 0 && scaled && !cache_.contains(spriteKey_) && !held()) {
        keyFor(reference.w, reference.h);
        return reference;
    }
    return {bw, bh};
}

bool WorldRenderer::settledSize(const std::string& source, int w, int h, bool remember) {
    // Unsettled: drawn at another size close to this one within the last frames, or new
    // this frame while another size was drawn in the frame before (a fast tween jumps
    // further than "close" each frame). One lookup both answers and, when asked,
    // remembers this size as drawn now.
    const std::uint64_t frame = cache_.frame();
    auto it = recentSizes_.find(source);
    if (it == recentSizes_.end()) {
        if (remember) recentSizes_.emplace(source, std::vector<RecentSize>{{w, h, frame, frame}});
        return true;
    }
    bool settled = true, known = false, fresh = true, jumped = false;
    for (RecentSize& r : it->second) {
        if (r.w == w && r.h == h) {
            known = true, fresh = r.since == frame;
            if (remember) r.frame = frame;
        } else {
            if (std::abs(r.w - w) * 16 <= w && std::abs(r.h - h) * 16 <= h) settled = false;
            if (r.since < frame && r.frame + 1 >= frame) jumped = true;
        }
    }
    if (remember && !known) it->second.push_back({w, h, frame, frame});
    return settled && !(fresh && jumped);
}

void WorldRenderer::requestMissingSvgs() {
    svgsRequested_ = true;
    if (!roots_) return;
    collecting_ = true;
    const Vec2 position = cameraPosition_;  // the view of the root being drawn
    const float scale = cameraScale_;
    std::vector<Press> presses;
    for (GameObject* r : *roots_) {
        useViewOf(*r);
        drawTree(*r, presses);
    }
    if (particles_) {
        for (const ParticleSystem* ps : *particles_) drawParticles(*ps);
    }
    cameraPosition_ = position;
    cameraScale_ = scale;
    collecting_ = false;
}

std::vector<WorldRenderer::SpriteRequest> WorldRenderer::requestSprites(World& world, int outputWidth, int outputHeight) {
    beginFrame(world, outputWidth, outputHeight);
    roots_ = &frameRoots_;
    particles_ = &frameParticles_;
    requestMissingSvgs();
    svgsRequested_ = false;
    world_ = nullptr;
    roots_ = nullptr;
    particles_ = nullptr;
    return std::exchange(requested_, {});
}

void WorldRenderer::drawTexture(const std::string& key, const CachedTexture& tex, const Frame& f, Vec2 h, Color tint,
                                const Fill& fill) {
    const CachedTexture* t = &tex;  // a sprite pre-sized to h, drawn whole or cut by its fill
    if (fill.method == FillMethod::radial && fill.amount < 1) {
        SDL_SetTextureColorMod(t->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->texture, 255);
        texturedTriangles(localShape({ShapeKind::rect, h, 0, 1, FillMethod::radial, fill.origin, fill.amount, 0}), f, tint,
                          t->texture, h);
        return;
    }
    // Whole, or a horizontal / vertical cut: the kept part of the texture, 1:1.
    float x0 = -h.x, x1 = h.x, y0 = -h.y, y1 = h.y;  // local, y up
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;            // texture, v down
    const float a = fill.method == FillMethod::none ? 1.0f : fill.amount;
    if (fill.method == FillMethod::horizontal) {
        if (fill.origin == 1) x0 = h.x - 2 * h.x * a, u0 = 1 - a;
        else x1 = -h.x + 2 * h.x * a, u1 = a;
    } else if (fill.method == FillMethod::vertical) {
        if (fill.origin == 1) y0 = h.y - 2 * h.y * a, v1 = a;
        else y1 = -h.y + 2 * h.y * a, v0 = 1 - a;
    }
    const SDL_Rect src{int(roundToLong(u0 * float(t->w))), int(roundToLong(v0 * float(t->h))),
                       std::max(1, int(roundToLong((u1 - u0) * float(t->w)))), std::max(1, int(roundToLong((v1 - v0) * float(t->h))))};
    const Vec2 centre = f.map({(x0 + x1) / 2, (y0 + y1) / 2});
    const float dw = length(f.x) * (x1 - x0), dh = length(f.y) * (y1 - y0);
    const SDL_FRect dst{centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    copy(key, *t, src, dst, orientationOf(f), toSdl(tint));
}

void WorldRenderer::copy(const std::string& key, const CachedTexture& t, const SDL_Rect& src, const SDL_FRect& dst,
                         Orientation o, SDL_Color tint) {
    const bool upright = std::fabs(o.angle) < 0.01 && o.flip == SDL_FLIP_NONE;
    if (!inRegion()) return;
    if (hashing_) {
        hash(key), hash(t.texture), hash(src), hash(o.flip), hash(tint);
        const Vec2 centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
        const bool oneToOne = std::fabs(dst.w - float(src.w)) <= 0.5f && std::fabs(dst.h - float(src.h)) <= 0.5f;
        // A copy that lands on whole pixels is noted by where it lands, so a move
        // smaller than a pixel, or a turn within one cached step, is no change.
        if ((upright && oneToOne) || (!upright && software_)) {
            SDL_Rect whole{};
            if (upright) {
                whole = centredRect(centre, src.w, src.h);
            } else {
                const TurnedShape turned = turnedShape(dst, o.angle);
                hash(turned.dw), hash(turned.dh), hash(turned.steps);
                whole = centredRect(centre, turned.w, turned.h);
            }
            hash(whole);
            noteItem(float(whole.x), float(whole.y), float(whole.x + whole.w), float(whole.y + whole.h));
            SDL_Rect core{};
            if (upright && tint.a == 255 && SDL_IntersectRect(&t.core, &src, &core)) {
                items_.back().cover = {whole.x + core.x - src.x, whole.y + core.y - src.y, core.w, core.h};
            }
            return;
        }
        hash(dst), hash(upright ? 0.0 : o.angle);
        const double r = o.angle * kDegToRad;
        const float c = upright ? 1.0f : float(std::fabs(std::cos(r))), s = upright ? 0.0f : float(std::fabs(std::sin(r)));
        const float hw = (dst.w * c + dst.h * s) / 2, hh = (dst.w * s + dst.h * c) / 2;
        // On the software renderer an upright scaled copy inside the design area is
        // stretched whole and then cut like a 1:1 copy (copyScaled): a rectangle's edge
        // may cut it. Any other scaled copy is sampled from what the clip keeps.
        const SDL_Rect area = designArea();
        const bool cuttable = software_ && upright && contains(area, truncated(dst));
        noteItem(centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh, !cuttable);
        return;
    }
    inEachRegion([&] {
        if (!upright && software_) {
            copyTurned(key, t, src, dst, o, tint);
            return;
        }
        SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t.texture, tint.a);
        const Vec2 centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
        if (!upright) {
            SDL_RenderCopyExF(renderer_, t.texture, &src, &dst, o.angle, nullptr, o.flip);
        } else if (std::fabs(dst.w - float(src.w)) <= 0.5f && std::fabs(dst.h - float(src.h)) <= 0.5f) {
            // Drawn at the texture's own size: whole pixels, so SDL copies without scaling.
            // An opaque picture untinted (a backdrop) is copied without blending: the
            // same pixels, at a third of the cost on the software renderer.
            const SDL_Rect whole = centredRect(centre, src.w, src.h);
            const bool plain = t.opaque && (tint.r & tint.g & tint.b & tint.a) == 255 && !SDL_GetRenderTarget(renderer_);
            if (ownCopy(t, src, whole, tint, plain)) {
                record(t.texture, whole);
                return;
            }
            SDL_Texture* texture = twinFor(key, t, BlitStates::stateOf(tint, !plain)).texture;
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, tint.a);
            if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, texture, &src, &whole);
            if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        } else if (!software_ ||
                   !(copyScaled(key, t, src, dst, tint) ||
                     stretched_.copy(twinFor(key, t, BlitStates::kStretched + BlitStates::stateOf(tint, true)).texture, src,
                                     dst, tint, clip_, inParts_ ? &area_ : nullptr, output_))) {
            SDL_RenderCopyF(renderer_, t.texture, &src, &dst);
        }
        record(t.texture, centredRect(centre, int(roundToLong(dst.w)), int(roundToLong(dst.h))));
    });
}

void WorldRenderer::copyTurned(const std::string& key, const CachedTexture& t, const SDL_Rect& src, const SDL_FRect& dst,
                               Orientation o, SDL_Color tint) {
    // SDL's software renderer turns a texture by building turned surfaces on every
    // draw; here the turn is our own, at the nearest half degree (turned_copy.h).
    const TurnedShape shape = turnedShape(dst, o.angle);
    const int dw = shape.dw, dh = shape.dh;
    const double angle = shape.angle;
    std::string& turnedKey = turnedKey_;
    turnedKey.assign(key);
    for (const auto& [separator, value] : {std::pair{'|', src.x}, {',', src.y}, {',', src.w}, {',', src.h}, {'>', dw}, {'x', dh}}) {
        turnedKey += separator;
        appendNumber(turnedKey, value);
    }
    turnedKey += o.flip == SDL_FLIP_NONE ? 'r' : 'm';
    appendNumber(turnedKey, shape.steps);
    const Vec2 centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
    const TurnedCopy::Turn turn{src, dw, dh, angle, o.flip};
    CachedTexture* turned = cache_.find(turnedKey);
    if (!turned) {
        // Kept when it comes back and fits in the cache without pushing anything out (a
        // screen turning more than the cache holds would otherwise make and drop copies
        // every frame); otherwise turned into the scratch for this draw alone.
        const SDL_Point size{shape.w, shape.h};  // TurnedCopy::sizeOf(turn)
        const std::size_t bytes = std::size_t(size.x) * std::size_t(size.y) * 4;
        // Particles pass through their sizes and turns: theirs are never kept.
        const bool keep = referenceFactor_ == 1 && turned_.wantedBefore(std::hash<std::string>{}(turnedKey)) &&
                          cache_.bytes() + bytes <= cache_.budget();
        if (keep) {
            if (SDL_Texture* made = turned_.make(t.texture, t.id, turn)) turned = cache_.adopt(turnedKey, made, size.x, size.y);
        } else if (turned_.draw(t.texture, t.id, turn, centredRect(centre, size.x, size.y), tint)) {
            record(t.texture, centredRect(centre, dw, dh));
            return;
        }
    }
    if (!turned) {
        SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t.texture, tint.a);
        SDL_RenderCopyExF(renderer_, t.texture, &src, &dst, o.angle, nullptr, o.flip);
        record(t.texture, centredRect(centre, dw, dh));
        return;
    }
    SDL_SetTextureColorMod(turned->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(turned->texture, tint.a);
    const SDL_Rect whole = centredRect(centre, turned->w, turned->h);
    SDL_RenderCopy(renderer_, turned->texture, nullptr, &whole);
    record(t.texture, centredRect(centre, dw, dh));
}

bool WorldRenderer::copyScaled(const std::string& key, const CachedTexture& t, const SDL_Rect& src, const SDL_FRect& dst,
                               SDL_Color tint) {
    // A scaled copy is a stretch and a 1:1 blend of its result. A size that comes back
    // (a pulse, breathing) keeps its stretch in a texture of its own, made as SDL makes
    // it, so later frames only blend. Only where the frame's clip (the design area, a
    // mask) does not cut the copy: SDL samples a cut copy differently. A changed
    // rectangle's edge may cut it: the kept stretch is then cut as it is copied, which
    // gives the pixels of the uncut copy (as the kept stretch does, told the frame's clip).
    const SDL_Rect to = truncated(dst);
    const SDL_Rect& frameClip = inParts_ ? area_ : clip_;
    // Only small ones are kept: the stretches of a large breathing figure would crowd
    // the other textures out of the cache.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (to.w <= 0 || to.h <= 0 || long(to.w) * to.h * 20 > long(ow) * oh || !contains(frameClip, to) ||
        SDL_GetRenderTarget(renderer_)) {
        return false;
    }
    std::string& scaledKey = scaledKey_;
    scaledKey.assign(key);
    for (const auto& [separator, value] : {std::pair{'~', src.x}, {',', src.y}, {',', src.w}, {',', src.h}, {'>', to.w}, {'x', to.h}}) {
        scaledKey += separator;
        appendNumber(scaledKey, value);
    }
    CachedTexture* scaled = cache_.find(scaledKey);
    if (!scaled) {
        // A size a tween passes through (a card growing in and going out again, a frame or
        // two each way) is not kept; one that keeps coming back (a pulse, breathing) is.
        constexpr int kComesBack = 4;  // frames it is drawn in before it is kept
        if (scaledSeen_.want(std::hash<std::string>{}(scaledKey), cache_.frame()).frames < kComesBack) return false;
        SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, to.w, to.h);
        if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
            if (target) SDL_DestroyTexture(target);
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
        const SDL_Rect whole{0, 0, to.w, to.h};
        SDL_RenderCopy(renderer_, t.texture, &src, &whole);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer_, &clip_);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        scaled = cache_.adopt(scaledKey, target, to.w, to.h);
        if (!scaled) return false;
    }
    if (ownCopy(*scaled, {0, 0, to.w, to.h}, to, tint, false)) return true;
    SDL_SetTextureColorMod(scaled->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(scaled->texture, tint.a);
    SDL_RenderCopy(renderer_, scaled->texture, nullptr, &to);
    return true;
}

bool WorldRenderer::ownCopy(const CachedTexture& t, const SDL_Rect& src, const SDL_Rect& to, SDL_Color tint, bool plain) {
    if (!output_ || (tint.r & tint.g & tint.b & tint.a) != 255 || SDL_GetRenderTarget(renderer_)) return false;
    if (plain ? !opaqueCopyOf(output_).known : !blendCopyMatchesSdl(output_)) return false;
    const std::vector<std::uint32_t>* pixels = keptPixels(t);
    if (!pixels || src.x < 0 || src.y < 0 || src.x + src.w > t.w || src.y + src.h > t.h) return false;
    SDL_RenderFlush(renderer_);  // what is queued lies below
    const std::uint32_t* from = pixels->data() + std::ptrdiff_t(src.y) * t.w + src.x;
    return plain ? opaqueCopyInto(output_, from, t.w, {to.x, to.y}, src.w, src.h, clip_)
                 : blendCopyInto(output_, from, t.w, {to.x, to.y}, src.w, src.h, clip_);
}

const std::vector<std::uint32_t>* WorldRenderer::keptPixels(const CachedTexture& t) {
    if (auto it = keptPixels_.find(t.id); it != keptPixels_.end()) {
        it->second.used = cache_.frame();
        return &it->second.pixels;
    }
    const std::size_t bytes = std::size_t(t.w) * std::size_t(t.h) * 4;
    if (keptPixelBytes_ + bytes > keptPixelBudget()) return nullptr;  // left to SDL; room is made as the frame ends
    // Read back only once drawn in a few frames: a picture met once or passing through
    // (a card growing in) is left to SDL rather than copied out for nothing, on the heap.
    constexpr int kComesBack = 4;
    if (keptSeen_.want(t.id, cache_.frame()).frames < kComesBack) return nullptr;
    // Only ARGB8888 textures: SDL copies other layouts through other blitters.
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(t.texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 || w != t.w || h != t.h) {
        return nullptr;
    }
    // A texture SDL cannot draw into is first copied as it is into one it can.
    SDL_Texture* read = access == SDL_TEXTUREACCESS_TARGET
                            ? t.texture
                            : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!read) return nullptr;
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    const bool done = copyAsIs(renderer_, t.texture, read, pixels.data());
    SDL_RenderSetClipRect(renderer_, &clip_);
    if (read != t.texture) SDL_DestroyTexture(read);
    if (!done) return nullptr;
    keptPixelBytes_ += bytes;
    return &keptPixels_.emplace(t.id, KeptPixels{std::move(pixels), cache_.frame()}).first->second.pixels;
}

void WorldRenderer::dropKeptPixels(std::uint64_t since) {
    std::erase_if(keptPixels_, [&](const auto& kept) {
        if (kept.second.used >= since) return false;
        keptPixelBytes_ -= kept.second.pixels.size() * 4;
        return true;
    });
}

std::size_t WorldRenderer::keptPixelBudget() const {
    // Two screenfuls of the output: a backdrop and what is drawn on it 1:1.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max<std::size_t>(std::size_t(std::max(w, 1)) * std::size_t(std::max(h, 1)) * 4 * 2, 4u << 20);
}

const WorldRenderer::CachedTexture& WorldRenderer::twinFor(const std::string& key, const CachedTexture& t, int state) {
    if (!software_ || !blitStates_.wantsTwin(t.id, state, cache_.frame())) return t;
    twinKey_.assign(key);
    twinKey_ += '#';
    appendNumber(twinKey_, state);
    if (CachedTexture* twin = cache_.find(twinKey_)) return *twin;
    CachedTexture* twin = cache_.adopt(twinKey_, BlitStates::twinOf(renderer_, t.texture), t.w, t.h);
    if (!twin) return t;
    twin->opaque = t.opaque, twin->core = t.core;
    SDL_RenderSetClipRect(renderer_, &clip_);
    return *twin;
}

WorldRenderer::TurnedShape WorldRenderer::turnedShape(const SDL_FRect& dst, double angle) {
    TurnedShape t{};
    t.dw = std::max(1, int(roundToLong(dst.w))), t.dh = std::max(1, int(roundToLong(dst.h)));
    t.angle = std::remainder(std::round(angle / kTurnStep) * kTurnStep, 360.0);
    t.steps = std::lround(t.angle / kTurnStep);
    const double r = t.angle * kDegToRad;
    const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    // Two pixels of margin, and the parity of the upright size so it sits centred.
    t.w = int(std::ceil(t.dw * c + t.dh * s)) + 2, t.h = int(std::ceil(t.dw * s + t.dh * c)) + 2;
    t.w += (t.w - t.dw) % 2, t.h += (t.h - t.dh) % 2;
    return t;
}

void WorldRenderer::drawText(const Text& text, const Frame& f, Vec2 half) {
    if (collecting_) return;
    if (text.text.empty() || text.color.a <= 0) return;
    const float sx = length(f.x), sy = length(f.y);
    if (sx <= 0 || sy <= 0) return;
    const int wanted = std::min(int(roundToLong(text.fontSize * sy)), 600);
    // A label whose size keeps changing is drawn from its text rasterised at the size it
    // has unscaled (where a card scaling in comes to rest), scaled as it is copied.
    float scale = 1;
    int size = wanted, wrap = int(2 * half.x * sx), boxHeight = int(2 * half.y * sy);
    if (labelSizes_.changing(&text, wanted, cache_.frame())) {
        const float k = cameraScale_ * view_.scale;  // design units to pixels, unscaled
        const int unscaled = std::min(int(roundToLong(text.fontSize * k)), 600);
        if (unscaled >= 2 && wanted >= 2) {
            // Its box unscaled too, rounded the same way every frame, so its layout is found again.
            size = unscaled, scale = sy / k;
            wrap = int(roundToLong(2 * half.x * k * (sx / sy))), boxHeight = int(roundToLong(2 * half.y * k));
        }
    }
    if (wanted < 2) return;
    const TextLayout* layout = labelLayout(text, size, wrap, boxHeight);
    if (!layout) return;
    const Vec2 ex = f.x * (1 / sx), ey = f.y * (1 / sy);  // pixel directions of local +x and +y
    const float lineSkip = float(layout->lineSkip) * scale;
    const float total = lineSkip * float(layout->keys.size());
    const float boxW = 2 * half.x * sx;
    double angle = std::atan2(ex.y, ex.x) * kRadToDeg;
    if (cross(f.x, f.y) > 0) angle = std::atan2(-ex.y, -ex.x) * kRadToDeg;  // keep mirrored labels readable
    const SDL_Color c = toSdl(text.color);
    for (std::size_t i = 0; i < layout->keys.size(); ++i) {
        CachedTexture* t = layout->lines[i];  // marked used as the layout was found
        if (!t) continue;
        const float w = float(t->w) * scale, h = float(t->h) * scale;
        float dx = 0;
        if (text.align == TextAlign::left) dx = -boxW / 2 + w / 2;
        else if (text.align == TextAlign::right) dx = boxW / 2 - w / 2;
        const float dy = total / 2 - lineSkip * (float(i) + 0.5f);
        const Vec2 centre = f.origin + ex * dx + ey * dy;
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        copy(layout->keys[i], *t, {0, 0, t->w, t->h}, dst, {angle, SDL_FLIP_NONE}, c);
    }
}

const WorldRenderer::TextLayout* WorldRenderer::labelLayout(const Text& text, int size, int wrap, int boxHeight) {
    LabelMemo& memo = labelMemos_[&text];
    if (memo.layout && memo.layoutsEpoch == layoutsEpoch_ && memo.size == size && memo.wrap == wrap &&
        memo.boxHeight == boxHeight && memo.bold == text.bold && memo.text == text.text) {
        auto* layout = const_cast<TextLayout*>(memo.layout);
        if (layout->epoch == cacheEpoch_) {
            for (CachedTexture* line : layout->lines) {
                if (line) cache_.use(*line);
            }
            return layout;
        }
    }
    const int px = fittedSize(text, size, wrap, boxHeight);
    const TextLayout* layout = layoutText(text.text, px, text.bold, wrap);
    if (labelMemos_.size() > 4096) {
        labelMemos_.clear();  // labels come and go: their memos must not grow forever
        return layout;
    }
    memo.text = text.text;
    memo.size = size, memo.wrap = wrap, memo.boxHeight = boxHeight, memo.bold = text.bold;
    memo.layoutsEpoch = layoutsEpoch_;
    memo.layout = layout;
    return layout;
}

int WorldRenderer::fittedSize(const Text& text, int pixelSize, int boxWidth, int boxHeight) {
    std::string& key = fittedKey_;  // built in kept storage: a frame that finds its sizes allocates nothing
    key.clear();
    appendNumber(key, pixelSize);
    key += text.bold ? 'b' : 'r';
    appendNumber(key, boxWidth);
    key += 'x';
    appendNumber(key, boxHeight);
    key += '|';
    key += text.text;
    if (auto it = fittedSizes_.find(key); it != fittedSizes_.end()) return it->second;
    if (fittedSizes_.size() > 4096) {
        fittedSizes_.clear();  // texts set every frame (counters) must not grow it forever
        ++layoutsEpoch_;
    }
    const int px = fittedTextSize([&](int size) { return resources_.textFont(text.bold, size); }, text.text, pixelSize, boxWidth, boxHeight);
    fittedSizes_.emplace(key, px);
    return px;
}

const WorldRenderer::TextLayout* WorldRenderer::layoutText(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    std::string& key = layoutKey_;
    key.clear();
    appendNumber(key, pixelSize);
    key += bold ? 'b' : 'r';
    appendNumber(key, wrapWidth);
    key += '|';
    key += text;
    if (auto it = layouts_.find(key); it != layouts_.end()) {
        TextLayout& found = it->second;
        bool whole = true;
        for (std::size_t i = 0; i < found.keys.size(); ++i) {
            found.lines[i] = found.keys[i].empty() ? nullptr : cache_.find(found.keys[i]);
            whole = whole && (found.keys[i].empty() || found.lines[i]);
        }
        found.epoch = cacheEpoch_;
        if (whole) return &found;
        layouts_.erase(it);
        ++layoutsEpoch_;
    }
    TTF_Font* font = resources_.textFont(bold, pixelSize);
    if (!font) return nullptr;
    // Lines: the text's own breaks, then words wrapped to the object's width.
    const std::vector<std::string> lines = wrapTextLines(font, text, wrapWidth);
    TextLayout layout;
    layout.lineSkip = TtfLibrary::loaded().fontLineSkip(font);
    for (const std::string& line : lines) {
        if (line.empty()) {
            layout.keys.emplace_back();
            continue;
        }
        const std::string lineKey = "t:" + std::to_string(pixelSize) + (bold ? "b" : "r") + "|" + line;
        if (!cache_.find(lineKey)) {
            SDL_Surface* s = TtfLibrary::loaded().renderUtf8Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s || !cache_.add(lineKey, s)) {
                layout.keys.emplace_back();
                continue;
            }
        }
        layout.keys.push_back(lineKey);
    }
    if (layouts_.size() > 4096) {
        layouts_.clear();  // texts set every frame (counters) must not grow it forever
        ++layoutsEpoch_;
    }
    // The lines' entries, found once all are made (making one may not move another).
    for (const std::string& k : layout.keys) layout.lines.push_back(k.empty() ? nullptr : cache_.find(k));
    layout.epoch = cacheEpoch_;
    return &(layouts_[key] = std::move(layout));
}

void WorldRenderer::drawParticles(const ParticleSystem& ps) {
    useViewOf(*ps.gameObject());
    const float k = cameraScale_ * view_.scale;
    for (const Particle& p : ps.particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vec2 ax = rotate({1, 0}, p.rotation), ay = rotate({0, 1}, p.rotation);
        const Frame f{worldToPixel(p.position), {ax.x * k, -ax.y * k}, {ay.x * k, -ay.y * k}};
        const Vec2 half{p.size / 2, p.size / 2};
        // A particle's sprite changes size over its life: the size it is made at
        // otherwise (referenceSize) is the largest of its life.
        referenceFactor_ = std::max(std::max(ps.size, ps.endSize) / p.size, 1.0001f);
        if (ps.sprite.empty()) drawShape(ShapeKind::circle, f, half, 0, p.color, Fill{}, {}, 0);
        else drawSprite(ps.sprite, f, half, p.color, Fill{}, true, 0);
    }
    referenceFactor_ = 1;
}

}  // namespace paw
