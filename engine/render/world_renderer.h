// SPDX-License-Identifier: MIT
#pragma once
// Draws a world onto one SDL renderer: the roots in draw order, each tree parents
// first and later siblings on top; per object its image (shape or sprite, fill,
// outline), its text, button feedback; particle systems over the canvases whose
// sorting order is below theirs.
// Almost everything is a copy of a cached texture: emoji pre-scaled and SVGs
// rasterised to the size they are drawn at, text lines, and shapes made once into
// white masks that the colour tints once they are drawn the same two frames
// running; upright rectangles are plain rectangle fills.
// On a software renderer, which would build a turned copy of a texture on every
// turned draw, turned copies are our own (turned_copy.h), by steps of half a degree:
// one that comes back is cached while the cache has room, one seen once is turned into
// a kept scratch.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/design_view.h"
#include "engine/render/label_sizes.h"
#include "engine/render/blended_triangles.h"
#include "engine/render/blit_states.h"
#include "engine/render/seen_keys.h"
#include "engine/render/shape_geometry.h"
#include "engine/render/stretched_copy.h"
#include "engine/render/texture_cache.h"
#include "engine/render/turned_copy.h"

namespace paw {

class Camera;
class GameObject;
class Image;
class ParticleSystem;
class RectMask;
class RenderResources;
class Text;
class World;
struct ArtSprite;

class WorldRenderer {
public:
    /// `renderer` is not owned and must outlive this object.
    WorldRenderer(SDL_Renderer* renderer, RenderResources& resources);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    /// Clears the output (bars black, the design area in the camera's colour) and
    /// draws the world letterboxed into an output of the given pixel size.
    void draw(World& world, int outputWidth, int outputHeight);

    /// False when a frame of the world at this output size would look exactly like
    /// the last one this renderer drew (and nothing drawn since then is still settling
    /// into its final texture), so a window that keeps its picture need not draw it.
    /// A walk of the world that draws nothing. When it returns true the caller draws.
    bool needsDrawing(World& world, int outputWidth, int outputHeight);

    /// Right after `needsDrawing` said true, on an output that keeps its pixels from
    /// frame to frame (a software renderer's window surface, given with
    /// setOutputSurface): draws again only the rectangles of the output in which a
    /// draw differs from the frame this renderer drew last (the whole output when
    /// `whole`, when the size changed, or when much changed), and leaves in `drawn`
    /// the rectangles drawn (empty when nothing changed on screen).
    void drawChanges(World& world, int outputWidth, int outputHeight, bool whole, std::vector<SDL_Rect>& drawn);

    /// A file and the pixel size it is rasterised at.
    using SpriteRequest = std::pair<std::string, std::pair<int, int>>;
    /// Asks the raster workers for the SVG sprites a frame of the world at this output
    /// size would draw, without drawing it, and hands back what it asked for: a start
    /// asks before its window opens, so the first frame finds them made, and gives up
    /// afterwards (RenderResources::dropSvgRequest) whatever that frame did not take.
    std::vector<SpriteRequest> requestSprites(World& world, int outputWidth, int outputHeight);

    std::size_t cachedTextures() const { return cache_.size(); }
    std::size_t cachedBytes() const { return cache_.bytes(); }
    /// Bytes of the textures the last frame drew.
    std::size_t frameBytes() const { return cache_.lastFrameBytes(); }
    std::size_t cacheBudget() const { return cache_.budget(); }
    /// Bytes of textures kept between frames before the least recently used go:
    /// by default five screenfuls of the output (a busy screen draws about two,
    /// and a screen change shows two screens), at least 16 MB.
    void setCacheBudget(std::size_t bytes) { fixedBudget_ = bytes; }

    /// The surface a software renderer draws into, when the caller knows it (the
    /// window's surface, an off-screen surface); null when there is none or the
    /// renderer is not software. Translucent rectangles are then blended into it
    /// directly, which is several times faster than SDL's software fill.
    void setOutputSurface(SDL_Surface* surface) { output_ = software_ ? surface : nullptr; }

    /// One thing a frame drew, for measuring drawing against plain copies: the
    /// texture copied (null for untextured geometry or a rectangle fill) and the
    /// pixel rectangle it covers before any turn.
    struct DrawRecord {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};
    };
    /// Records every later draw into `log` (cleared at each frame); null stops.
    void recordDraws(std::vector<DrawRecord>* log) { log_ = log; }

    /// A pixel-space frame of an object: local point p maps to origin + x*p.x + y*p.y.
    struct Frame {
        Vec2 origin, x, y;
        Vec2 map(Vec2 p) const { return origin + x * p.x + y * p.y; }
        /// The frame of a part placed at `centre`, turned by `degrees` and scaled.
        Frame sub(Vec2 centre, float degrees, float scale) const;
    };
    struct Orientation {
        double angle;  // degrees clockwise on screen, as SDL_RenderCopyEx takes it
        SDL_RendererFlip flip;
    };
    struct Fill {
        FillMethod method = FillMethod::none;
        int origin = 0;
        float amount = 1;
    };

private:
    using CachedTexture = TextureCache::Entry;
    struct RecentSize {
        int w = 0, h = 0;
        std::uint64_t frame = 0;  // drawn last
        std::uint64_t since = 0;  // drawn first (lately)
    };
    struct TextLayout {
        std::vector<std::string> keys;  // one cached texture per line
        int lineSkip = 0;
        std::vector<CachedTexture*> lines;  // the lines' entries, while `epoch` is cacheEpoch_
        std::uint64_t epoch = 0;
    };
    /// Counts the cache's evictions: an entry found stays put until the next one.
    std::uint64_t cacheEpoch_ = 1;
    /// Counts the times layouts_ or fittedSizes_ lost entries.
    std::uint64_t layoutsEpoch_ = 1;
    /// What a label was last drawn from, by its component: while its text and sizes are
    /// the same, its layout is known without building its keys.
    struct LabelMemo {
        std::string text;
        int size = 0, wrap = 0, boxHeight = 0;
        bool bold = false;
        std::uint64_t layoutsEpoch = 0;
        const TextLayout* layout = nullptr;
    };
    std::unordered_map<const void*, LabelMemo> labelMemos_;
    /// The layout of a label's text, as fittedSize and layoutText find it, by way of its memo.
    const TextLayout* labelLayout(const Text& text, int size, int wrap, int boxHeight);
    struct Press {
        Vec2 centre;
        float factor = 1;
    };

    SDL_Renderer* renderer_;
    RenderResources& resources_;
    DesignView view_;
    Camera* camera_ = nullptr;
    float cameraScale_ = 1;  // design units per world unit
    Vec2 cameraPosition_;
    bool software_ = false;  // turned copies are cached
    SDL_Surface* output_ = nullptr;  // what a software renderer draws into, if known
    std::size_t fixedBudget_ = 0;
    SDL_Rect clip_{};
    bool targets_ = false;       // the renderer draws into textures (turned masks)
    bool intoTargetOn_ = false;  // drawing into a turned mask's texture: frames go through intoTarget_
    int masks_ = 0;              // upright masks the drawing is inside of (clip_ is theirs)
    Frame intoTarget_{};
    TextureCache cache_;
    StretchedCopy stretched_;            // scaled copies on the software renderer
    TurnedCopy turned_;                  // turned copies there
    LabelSizes labelSizes_;              // labels scaling through a tween are drawn scaled
    BlendedTriangles blendedTriangles_;  // translucent shapes drawn as triangles there
    std::unordered_map<std::string, TextLayout> layouts_;
    std::unordered_map<std::string, int> fittedSizes_;  // the size each label is drawn at, by text and box
    std::unordered_map<std::string, std::vector<RecentSize>> recentSizes_;  // per sprite source
    std::vector<SDL_Vertex> vertices_;   // reused
    std::vector<SDL_FPoint> points_;     // reused
    std::vector<DrawRecord>* log_ = nullptr;
    std::vector<std::uint64_t> shapesThisFrame_, shapesLastFrame_;  // shapes drawn as triangles (sorted last)
    // The first SVG a frame lacks sends every SVG size the frame lacks to the
    // rasteriser's worker threads at once (a walk of the frame that draws nothing).
    const std::vector<GameObject*>* roots_ = nullptr;
    const std::vector<const ParticleSystem*>* particles_ = nullptr;
    bool collecting_ = false;     // walking to find missing SVGs: nothing is drawn
    bool hashing_ = false;        // walking to note what a frame would draw: nothing is drawn
    /// One draw of a frame: a hash of its inputs and the pixels it covers.
    struct Item {
        std::uint64_t hash;
        SDL_Rect box;
        bool scaled;  // a scaled copy: SDL samples it differently when a clip cuts it
        SDL_Rect cover{};  // pixels it leaves wholly opaque, whatever was under them
    };
    std::vector<Item> items_, lastItems_;  // this frame's (noted), the last drawn frame's
    std::uint64_t itemHash_ = 0;
    // While a frame is drawn in pieces: the region drawn now, and which noted draw the
    // walk has reached (the walk makes the same draws in the same order as when noted).
    bool inParts_ = false;
    SDL_Rect area_{};                    // the design area of the frame being drawn
    SDL_Rect designArea() const;         // of the current view
    std::vector<SDL_Rect> regionClips_;  // the parts drawn now, each cut to the design area
    std::vector<std::size_t> partFloors_;  // per part, the first draw it shows (what is below is hidden)
    /// Splits `rect` into parts by the covers of the draws from `searchFrom` on: where
    /// a draw's cover hides much of it, that piece starts at that draw.
    void splitByCovers(const SDL_Rect& rect, std::size_t floor, std::size_t searchFrom, int depth);
    std::uint32_t hits_ = 0;             // the parts the current draw touches (none: draw as clipped now)
    std::size_t nextItem_ = 0;
    /// False for a draw that lies wholly outside the parts being drawn: skipped.
    bool inRegion();
    /// Runs `draw` once clipped to each part the current draw touches (once as the
    /// clip stands when the whole output is drawn).
    template <class Draw>
    void inEachRegion(Draw&& draw) {
        if (hits_ == 0) return draw();
        for (std::size_t i = 0; i < regionClips_.size(); ++i) {
            if (!(hits_ & (1u << i))) continue;
            clip_ = regionClips_[i];
            SDL_RenderSetClipRect(renderer_, &clip_);
            draw();
        }
    }
    std::uint64_t drawnHash_ = 0;  // of the last frame drawn
    bool everDrawn_ = false;
    bool hashed_ = false;          // items_ describe the frame about to be drawn
    bool maskSeen_ = false;        // the noted frame has a RectMask: drawn whole
    bool hashChanged_ = false;     // the noted frame differs from the last one drawn
    int lastWidth_ = 0, lastHeight_ = 0;
    int hashedWidth_ = 0, hashedHeight_ = 0;
    std::uint64_t settling_ = 0;   // frames still drawn after the last change
    // Reused from frame to frame, so a frame allocates nothing.
    std::vector<GameObject*> frameRoots_;
    std::vector<const ParticleSystem*> frameParticles_;
    std::vector<Press> presses_;
    bool svgsRequested_ = false;  // this frame
    std::vector<std::pair<std::string, std::pair<int, int>>> requested_;  // file and size, this frame

    void beginFrame(World& world, int outputWidth, int outputHeight);
    /// Sets the cache's budget and, unless `found` (the frame's roots, particles and
    /// view are those needsDrawing just found), finds them.
    void startFrame(World& world, int outputWidth, int outputHeight, bool found = false);
    void walkFrame();
    /// Clears and draws the frame, within `regions` only when given (rectangles that
    /// do not overlap).
    void drawPass(const std::vector<SDL_Rect>* regions);
    void finishFrame(bool drawn);
    void noteItem(float x0, float y0, float x1, float y1, bool scaled = false);
    void changedRects(std::vector<SDL_Rect>& out) const;
    void hashValue(const void* data, std::size_t size);
    template <class T>
    void hash(const T& v) { hashValue(&v, sizeof v); }
    void hash(const std::string& s) { hash(s.size()), hashValue(s.data(), s.size()); }
    void hash(const Frame& f) { hash(f.origin), hash(f.x), hash(f.y); }
    void drawTree(GameObject& o, std::vector<Press>& presses);
    /// One object's own draws and then its children's (drawTree, unless it passes over it).
    void drawObject(GameObject& o, std::vector<Press>& presses);
    /// An object's tree as the noted frame walked it: its draws [firstItem, endItem), the
    /// trees noted inside it up to endTree, and the union of its draws' boxes.
    struct Subtree {
        const GameObject* object;
        std::size_t firstItem, endItem, endTree;
        SDL_Rect box;
    };
    std::vector<Subtree> subtrees_;  // in the order the walk meets them
    std::size_t nextTree_ = 0;
    bool skipTrees_ = false;         // the walk of the pieces still follows the noted one
    /// The children of `o`, cut to its RectMask if it has one (mask_clip.cpp).
    void drawChildren(GameObject& o, const Frame& f, std::vector<Press>& presses);
    void drawTurnedMask(GameObject& o, const Frame& f, const RectMask& mask, std::vector<Press>& presses);
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    /// The textures turned masks are drawn into, one per depth of masks inside masks, kept.
    std::vector<std::unique_ptr<SDL_Texture, TextureDeleter>> maskTextures_;
    std::size_t maskDepth_ = 0;
    /// The kept texture for a turned mask at the current depth, at least w x h; null when SDL fails.
    SDL_Texture* maskTexture(int w, int h);
    static Frame compose(const Frame& outer, const Frame& inner);
    void drawImage(const Image& image, const Frame& f, Vec2 half, Color tint);
    void drawText(const Text& text, const Frame& f, Vec2 half);
    void drawParticles(const ParticleSystem& ps);
    void drawSprite(const std::string& name, const Frame& f, Vec2 half, Color tint, const Fill& fill, bool keepAspect,
                    int depth);
    void drawEmoji(const ArtSprite& sprite, const std::string& name, const Frame& f, Vec2 half, Color tint,
                   const Fill& fill, bool keepAspect);
    void drawSvg(const ArtSprite& sprite, const Frame& f, Vec2 half, Color tint, const Fill& fill, bool keepAspect);
    void drawShape(ShapeKind kind, const Frame& f, Vec2 half, float cornerRadius, Color color, const Fill& fill,
                   Color outline, float outlineWidth);
    void drawTexture(const std::string& key, const CachedTexture& t, const Frame& f, Vec2 h, Color tint,
                     const Fill& fill);
    void copy(const std::string& key, const CachedTexture& t, const SDL_Rect& src, const SDL_FRect& dst,
              Orientation o, SDL_Color tint);
    void copyTurned(const std::string& key, const CachedTexture& t, const SDL_Rect& src, const SDL_FRect& dst,
                    Orientation o, SDL_Color tint);
    /// A scaled upright copy from a cached scaled texture (made on the second frame
    /// a size is drawn at); false, with nothing drawn, where SDL must scale it itself.
    bool copyScaled(const std::string& key, const CachedTexture& t, const SDL_Rect& src, const SDL_FRect& dst,
                    SDL_Color tint);
    std::string scaledKey_;
    /// An untinted 1:1 copy of `src` of `t` to `to` in the output surface made by our own
    /// copy (blend_copy.h), blended or, when `plain`, not; false, with nothing drawn,
    /// where that would not write what SDL writes or the pixels cannot be had.
    bool ownCopy(const CachedTexture& t, const SDL_Rect& src, const SDL_Rect& to, SDL_Color tint, bool plain);
    /// The pixels of a cached texture, read back once and kept beside it by its id
    /// (those a frame did not want dropped when the cache lets any texture go, those not
    /// wanted for a while when they fill most of keptPixelBudget()); null when they
    /// cannot be read or would pass the budget.
    const std::vector<std::uint32_t>* keptPixels(const CachedTexture& t);
    std::size_t keptPixelBudget() const;
    /// Lets go of the kept pixels not wanted since the cache's frame `since`.
    void dropKeptPixels(std::uint64_t since);
    struct KeptPixels {
        std::vector<std::uint32_t> pixels;
        std::uint64_t used;  // the cache's frame that last wanted them
    };
    std::unordered_map<std::uint64_t, KeptPixels> keptPixels_;  // by texture id
    std::size_t keptPixelBytes_ = 0;
    SeenKeys keptSeen_{1024, 600};  // textures that would be read back, by id: how often wanted lately
    SeenKeys scaledSeen_{4096, 600};  // scaled sizes drawn, by a hash of their key
    /// `t`, or the twin of `t` this draw in blit state `state` (BlitStates) goes to.
    const CachedTexture& twinFor(const std::string& key, const CachedTexture& t, int state);
    BlitStates blitStates_;
    std::string twinKey_;
    /// What a cached turned copy of a draw is: the upright size it turns (whole
    /// pixels), its angle in steps of kTurnStep, and its own size with the margin.
    struct TurnedShape {
        int dw, dh;
        long steps;
        double angle;
        int w, h;
    };
    static TurnedShape turnedShape(const SDL_FRect& dst, double angle);
    /// A shape's triangles in its own units: filled (cut by a fill) or, with an
    /// outline width, the ring of its outline.
    struct ShapeKey {
        ShapeKind kind;
        Vec2 half;
        float cornerRadius;
        int segments;
        FillMethod fill;
        int origin;
        float amount;
        float outlineWidth;
        bool operator==(const ShapeKey& o) const {
            return kind == o.kind && half.x == o.half.x && half.y == o.half.y && cornerRadius == o.cornerRadius &&
                   segments == o.segments && fill == o.fill && origin == o.origin && amount == o.amount &&
                   outlineWidth == o.outlineWidth;
        }
    };
    struct ShapeKeyHash {
        std::size_t operator()(const ShapeKey& k) const;
    };
    std::unordered_map<ShapeKey, std::vector<Vec2>, ShapeKeyHash> localShapes_;
    const std::vector<Vec2>& localShape(const ShapeKey& key);
    void fillTriangles(const std::vector<Vec2>& local, const Frame& f, Color c);
    /// A shape's white mask by the hash of its whole-pixel vertices and its size.
    struct ShapeMaskId {
        std::uint64_t hash;
        int w, h;
        bool operator==(const ShapeMaskId& o) const { return hash == o.hash && w == o.w && h == o.h; }
    };
    struct ShapeMaskIdHash {
        std::size_t operator()(const ShapeMaskId& k) const {
            return std::size_t(k.hash ^ (std::uint64_t(std::uint32_t(k.w)) << 32 | std::uint32_t(k.h)) * 0x9E3779B97F4A7C15ull);
        }
    };
    /// The kept mask of a shape (not marked used), remembered by its id until the cache
    /// next evicts; null, with its key left in shapeKey_, when there is none.
    CachedTexture* shapeMask(const ShapeMaskId& id);
    std::unordered_map<ShapeMaskId, CachedTexture*, ShapeMaskIdHash> shapeMasks_;
    std::uint64_t shapeMasksEpoch_ = 0;
    void fillRect(const SDL_Rect& rect, SDL_Color c);
    void texturedTriangles(const std::vector<Vec2>& local, const Frame& f, Color c, SDL_Texture* texture, Vec2 uvHalf);
    struct SpriteSize {
        int w = 0, h = 0;
    };
    /// The cached texture of a sprite drawn at pw x ph pixels, made when missing; its
    /// key is left in `spriteKey_` for the draw that follows.
    CachedTexture* spriteTexture(const ArtSprite& sprite, float pw, float ph, SpriteSize reference);
    /// The size a sprite is made at; its texture's key is left in `spriteKey_`. `reference`
    /// is the size it has unscaled, which a size passed through once is drawn from.
    SpriteSize spriteSize(const ArtSprite& sprite, float pw, float ph, bool remember, SpriteSize reference);
    /// The unscaled size of a sprite of half size `h`, or none where that is no good
    /// stand-in (larger than the output).
    SpriteSize referenceSize(Vec2 h) const;
    SeenKeys bucketsSeen_{4096, 600};  // sizes rounded to a bucket, by a hash of their key and image
    float referenceFactor_ = 1;  // the reference size over the unscaled size (particles)
    const void* drawnFor_ = nullptr;  // the image whose sprite is being drawn
    // Texture keys are built in these (they keep their storage), not in new strings.
    std::string spriteSource_, spriteKey_, turnedKey_, shapeKey_, layoutKey_, fittedKey_;
    std::vector<SDL_FPoint> shifted_;
    /// True unless `source` was drawn lately at a size close to w x h but not it; with
    /// `remember`, notes w x h as drawn this frame.
    bool settledSize(const std::string& source, int w, int h, bool remember);
    void requestMissingSvgs();
    void record(SDL_Texture* texture, const SDL_Rect& rect);
    float spriteAspect(const std::string& name, int depth);

    const World* world_ = nullptr;  // while drawing
    /// Draws what follows through the view of `object`'s root (draw_order.h).
    void useViewOf(const GameObject& object);
    Frame objectFrame(const GameObject& o, const std::vector<Press>& presses) const;
    Vec2 worldToPixel(Vec2 world) const;
    int segmentsFor(float pixelRadius) const;
    const TextLayout* layoutText(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    /// The size a label is drawn at in its box (text_lines.h), measured once per text and box.
    int fittedSize(const Text& text, int pixelSize, int boxWidth, int boxHeight);
};

}  // namespace paw
