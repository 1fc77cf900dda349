#include "engine/render/render_resources.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/render/svg_art.h"

namespace paw {
namespace {
namespace fs = std::filesystem;
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kNotoDir = "/usr/share/fonts/truetype/noto";
// Noto Color Emoji holds one bitmap strike; any size selects it, 109 names it exactly.
constexpr int kEmojiPointSize = 109;
}  // namespace

RenderResources::RenderResources(std::string contentDir) : contentDir_(std::move(contentDir)) {}

RenderResources::~RenderResources() {
    for (auto& [text, surface] : glyphs_) SDL_FreeSurface(surface);
    if (ttfReady_) {
        for (TTF_Font* f : {regular_, bold_, emoji_}) {
            if (f) TTF_CloseFont(f);
        }
        TTF_Quit();
    }
}

bool RenderResources::ensureTtf() {
    if (ttfReady_) return true;
    if (TTF_Init() != 0) {
        errorOnce("ttf", std::string("text rendering could not start: ") + TTF_GetError());
        return false;
    }
    ttfReady_ = true;
    return true;
}

const ArtManifest& RenderResources::manifest() {
    if (!manifestLoaded_) {
        manifestLoaded_ = true;
        const std::string path = (fs::path(artDir()) / "manifest.json").string();
        manifest_ = ArtManifest::load(path);
        for (auto& e : manifest_.errors()) errorOnce(e, e);
    }
    return manifest_;
}

std::string RenderResources::artDir() const {
    return (fs::path(contentDir_.empty() ? "content" : contentDir_) / "art").string();
}

RenderResources::SvgSource& RenderResources::svgSource(const std::string& file) {
    auto [it, added] = svgs_.try_emplace(file);
    if (!added) return it->second;
    const std::string path = (fs::path(artDir()) / file).string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errorOnce("svg:" + file, path + ": SVG file not found (drawn as a magenta box)");
        return it->second;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    it->second.text = ss.str();
    it->second.aspect = paw::svgAspect(it->second.text);
    it->second.hash = SpriteDiskCache::hashText(it->second.text);
    return it->second;
}

SDL_Surface* RenderResources::rasteriseSvg(const std::string& file, int w, int h) {
    SvgSource& src = svgSource(file);
    if (src.text.empty()) return nullptr;
    if (SDL_Surface* kept = diskCache_.load(src.hash, w, h)) return kept;
    std::string error;
    ++svgRasterisations_;
    SDL_Surface* s = paw::rasteriseSvg(src.text, w, h, error);
    if (s) diskCache_.store(src.hash, s);
    if (!s) {
        errorOnce("svg:" + file, (fs::path(artDir()) / file).string() + ": " + error + " (drawn as a magenta box)");
        src.text.clear();  // broken: never parsed again
        src.aspect = 0;
    }
    return s;
}

float RenderResources::svgAspect(const std::string& file) {
    return svgSource(file).aspect;
}

std::string RenderResources::findFont(const std::string& fileName, const std::string& systemDir) const {
    std::error_code ec;
    if (!contentDir_.empty()) {
        const fs::path own = fs::path(contentDir_) / "fonts" / fileName;
        if (fs::exists(own, ec)) return own.string();
    }
    const fs::path sys = fs::path(systemDir) / fileName;
    if (fs::exists(sys, ec)) return sys.string();
    return {};
}

TTF_Font* RenderResources::openOnce(TTF_Font*& font, bool& tried, const std::string& file, const std::string& dir, int size) {
    if (font || tried) return font;
    tried = true;
    if (!ensureTtf()) return nullptr;
    const std::string path = findFont(file, dir);
    if (path.empty()) {
        errorOnce(file, "font not found: " + (fs::path(dir) / file).string() + " (drawing without it)");
        return nullptr;
    }
    font = TTF_OpenFont(path.c_str(), size);
    if (!font) errorOnce(file, "font could not be opened: " + path + ": " + TTF_GetError());
    return font;
}

TTF_Font* RenderResources::textFont(bool bold, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    TTF_Font* f = bold ? openOnce(bold_, triedBold_, "DejaVuSans-Bold.ttf", kDejaVuDir, pixelSize)
                       : openOnce(regular_, triedRegular_, "DejaVuSans.ttf", kDejaVuDir, pixelSize);
    if (!f) return nullptr;
    int& current = bold ? boldSize_ : regularSize_;
    if (current != pixelSize) {
        TTF_SetFontSize(f, pixelSize);
        current = pixelSize;
    }
    return f;
}

SDL_Surface* RenderResources::emojiGlyph(const std::string& utf8) {
    auto it = glyphs_.find(utf8);
    if (it != glyphs_.end()) return it->second;
    SDL_Surface* glyph = nullptr;
    if (TTF_Font* f = openOnce(emoji_, triedEmoji_, "NotoColorEmoji.ttf", kNotoDir, kEmojiPointSize)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            glyph = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
    }
    glyphs_[utf8] = glyph;
    return glyph;
}

void RenderResources::warnOnce(const std::string& key, const std::string& text) {
    if (reported_.insert("w:" + key).second) Log::warning(text);
}

void RenderResources::errorOnce(const std::string& key, const std::string& text) {
    if (!reported_.insert("e:" + key).second) return;
    std::fprintf(stderr, "error: %s\n", text.c_str());
    Trace::get().event("log", {{"text", text}, {"level", "error"}});
}

}  // namespace paw
