#pragma once
// Draws a world onto one SDL renderer: the roots in draw order, each tree parents
// first and later siblings on top; per object its image (shape or sprite, fill,
// outline), its text, button feedback; particle systems over the canvases whose
// sorting order is below theirs. Textures (emoji pre-scaled and SVGs rasterised to
// the size they are drawn at, text lines) are cached per renderer and evicted when
// unused for a while.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/design_view.h"
#include "engine/render/shape_geometry.h"

namespace paw {

class Camera;
class GameObject;
class Image;
class ParticleSystem;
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

    std::size_t cachedTextures() const { return cache_.size(); }
    std::size_t cachedBytes() const { return cacheBytes_; }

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
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    struct TextLayout {
        std::vector<std::string> keys;  // one cached texture per line
        int lineSkip = 0;
    };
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
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, CachedTexture> cache_;
    std::unordered_map<std::string, TextLayout> layouts_;
    std::size_t cacheBytes_ = 0;
    std::vector<SDL_Vertex> vertices_;  // reused

    void drawTree(GameObject& o, std::vector<Press>& presses);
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
    void drawTexture(const CachedTexture& t, const Frame& f, Vec2 h, Color tint, const Fill& fill);
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Orientation o);
    void fillTriangles(const std::vector<Vec2>& local, const Frame& f, Color c, SDL_Texture* texture = nullptr,
                       Vec2 uvHalf = {});
    float spriteAspect(const std::string& name, int depth);

    Frame objectFrame(const GameObject& o, const std::vector<Press>& presses) const;
    Vec2 worldToPixel(Vec2 world) const;
    int segmentsFor(float pixelRadius) const;
    CachedTexture* cached(const std::string& key);
    CachedTexture* store(const std::string& key, SDL_Surface* surface);
    const TextLayout* layoutText(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    void evict();
};

}  // namespace paw
