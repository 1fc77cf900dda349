// SPDX-License-Identifier: MIT
#include "engine/render/render_resources.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/render/font_lookup.h"
#include "engine/render/render_libraries.h"
#include "engine/render/svg_art.h"

namespace paw {
namespace {
namespace fs = std::filesystem;
// Noto Color Emoji holds one bitmap strike; any size selects it, 109 names it exactly.
constexpr int kEmojiPointSize = 109;
// Sprites of more pixels than this are rasterised in bands of about this many,
// one band a job, so one large picture (a room) spreads over every core.
constexpr long kBandPixels = 192 * 1024;
// Sprites of at least this many bytes are freed by a worker.
constexpr long kFreeAsideBytes = 1024 * 1024;

// The text fonts: the content's own file first, else the family through fontconfig.
const RenderResources::FontWanted kRegular{"DejaVuSans.ttf", "DejaVu Sans", true};
const RenderResources::FontWanted kBold{"DejaVuSans-Bold.ttf", "DejaVu Sans:bold", true};

std::string jobKey(const std::string& file, int w, int h) {
    return file + "@" + std::to_string(w) + "x" + std::to_string(h);
}
}  // namespace

/// One SVG rasterisation at one size, run by the workers and taken on the
/// drawing thread; a large one is drawn by several band jobs into one surface.
struct RenderResources::SvgJob {
    std::shared_ptr<const std::string> text;
    std::uint64_t hash = 0;
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;  // the result, owned until taken
    std::string error;               // why there is none
    std::atomic<int> bandsLeft{0};
    bool storeLater = false;         // written once handed back, not by the job
    bool fresh = false;              // rasterised, not read from disk
    std::atomic<bool> failed{false}, cancelled{false}, done{false};
    std::mutex errorMutex;
    ~SvgJob() {
        if (surface) SDL_FreeSurface(surface);
    }
};

RenderResources::RenderResources(std::string contentDir) : contentDir_(std::move(contentDir)) {}

RenderResources::~RenderResources() {
    workers_.waitIdle();  // the sprites handed back are written to disk
    svgJobs_.clear();
    for (auto& [text, surface] : glyphs_) SDL_FreeSurface(surface);
    if (ttfReady_) {
        for (TTF_Font* f : {regular_, bold_, emoji_}) {
            if (f) TtfLibrary::loaded().closeFont(f);
        }
        TtfLibrary::loaded().quit();
    }
}

bool RenderResources::ensureTtf() {
    if (ttfReady_) return true;
    std::string why;
    const TtfLibrary* ttf = TtfLibrary::load(why);
    if (!ttf) {
        errorOnce("ttf", "text rendering could not start: " + why);
        return false;
    }
    if (ttf->init() != 0) {
        errorOnce("ttf", std::string("text rendering could not start: ") + SDL_GetError());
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
    auto text = std::make_shared<const std::string>(ss.str());
    it->second.aspect = paw::svgAspect(*text);
    it->second.hash = SpriteDiskCache::hashText(*text);
    it->second.text = std::move(text);
    return it->second;
}

void RenderResources::setSpriteCacheDir(const std::string& dir) {
    workers_.waitIdle();  // no job is writing into the old folder
    diskCache_.setDir(dir);
}

void RenderResources::requestSvg(const std::string& file, int w, int h) { startSvgJob(file, w, h, true); }

void RenderResources::startSvgJob(const std::string& file, int w, int h, bool storeLater) {
    if (w <= 0 || h <= 0) return;
    SvgSource& src = svgSource(file);
    if (!src.text) return;
    auto [it, added] = svgJobs_.try_emplace(jobKey(file, w, h));
    if (!added) return;
    auto job = std::make_shared<SvgJob>();
    job->text = src.text;
    job->hash = src.hash;
    job->w = w;
    job->h = h;
    job->storeLater = storeLater;
    it->second = job;
    workers_.submit([this, job] { runSvgJob(job); });
}

void RenderResources::dropSvgRequest(const std::string& file, int w, int h) {
    auto it = svgJobs_.find(jobKey(file, w, h));
    if (it == svgJobs_.end()) return;
    it->second->cancelled = true;
    svgJobs_.erase(it);
}

void RenderResources::runSvgJob(const std::shared_ptr<SvgJob>& job) {
    if (job->cancelled) {
        job->done = true;
        return;
    }
    if ((job->surface = diskCache_.load(job->hash, job->w, job->h))) {
        job->done = true;
        return;
    }
    ++svgRasterisations_;
    job->fresh = true;
    const long pixels = long(job->w) * long(job->h);
    float box[4];
    if (pixels <= kBandPixels || !svgViewBox(*job->text, box)) {
        job->surface = paw::rasteriseSvg(*job->text, job->w, job->h, job->error);
        finishSvgJob(*job);
        return;
    }
    job->surface = SDL_CreateRGBSurfaceWithFormat(0, job->w, job->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!job->surface) {
        job->error = std::string("could not be drawn: ") + SDL_GetError();
        finishSvgJob(*job);
        return;
    }
    const int bands = int((pixels + kBandPixels - 1) / kBandPixels);
    const int rows = (job->h + bands - 1) / bands;
    job->bandsLeft = (job->h + rows - 1) / rows;
    for (int y = 0; y < job->h; y += rows) {
        const int n = std::min(rows, job->h - y);
        if (y + rows >= job->h) runSvgBand(job, y, n);  // this thread draws the last band
        else workers_.submit([this, job, y, n] { runSvgBand(job, y, n); });
    }
}

void RenderResources::runSvgBand(const std::shared_ptr<SvgJob>& job, int firstRow, int rows) {
    if (!job->failed && !job->cancelled) {
        std::string error;
        if (!paw::rasteriseSvgRows(*job->text, job->w, job->h, firstRow, rows, job->surface, error)) {
            std::lock_guard lock(job->errorMutex);
            if (!job->failed.exchange(true)) job->error = error;
        }
    }
    if (--job->bandsLeft > 0) return;
    if (job->failed) {
        SDL_FreeSurface(job->surface);
        job->surface = nullptr;
    }
    finishSvgJob(*job);
}

void RenderResources::finishSvgJob(SvgJob& job) {
    if (job.surface && !job.cancelled && !job.storeLater) diskCache_.store(job.hash, job.surface);
    job.done = true;
}

void RenderResources::recycleSvg(SDL_Surface* surface) {
    if (!surface) return;
    auto it = unstored_.find(surface);
    if (it == unstored_.end()) {
        // Giving back a large picture's memory costs the system about a millisecond
        // (a screen-sized one is megabytes): a worker does it, not the drawing thread.
        if (long(surface->h) * surface->pitch >= kFreeAsideBytes) workers_.submitBackground([surface] { SDL_FreeSurface(surface); });
        else SDL_FreeSurface(surface);
        return;
    }
    const std::uint64_t hash = it->second;
    unstored_.erase(it);
    workers_.submitBackground([this, hash, surface] {
        diskCache_.store(hash, surface);
        SDL_FreeSurface(surface);
    });
}

SDL_Surface* RenderResources::rasteriseSvg(const std::string& file, int w, int h) {
    startSvgJob(file, w, h, false);
    auto it = svgJobs_.find(jobKey(file, w, h));
    if (it == svgJobs_.end()) return nullptr;  // missing or broken, already reported
    const std::shared_ptr<SvgJob> job = std::move(it->second);
    svgJobs_.erase(it);
    workers_.helpUntil([&] { return job->done.load(); });
    SDL_Surface* s = std::exchange(job->surface, nullptr);
    if (s && job->fresh && job->storeLater) unstored_[s] = job->hash;
    if (!s) {
        errorOnce("svg:" + file, (fs::path(artDir()) / file).string() + ": " + job->error + " (drawn as a magenta box)");
        SvgSource& src = svgSource(file);
        src.text.reset();  // broken: never parsed again
        src.aspect = 0;
        for (auto j = svgJobs_.lower_bound(file + "@"); j != svgJobs_.end() && j->first.rfind(file + "@", 0) == 0;) {
            j->second->cancelled = true;  // other sizes of it: not tried either
            j = svgJobs_.erase(j);
        }
    }
    return s;
}

float RenderResources::svgAspect(const std::string& file) {
    return svgSource(file).aspect;
}

std::string RenderResources::findFont(const std::string& fileName, const std::string& family, bool standInAllowed) {
    std::error_code ec;
    if (!contentDir_.empty()) {
        const fs::path own = fs::path(contentDir_) / "fonts" / fileName;
        if (fs::exists(own, ec)) return own.string();
    }
    const FontMatch match = findSystemFont(family);
    if (match.exact) return match.file;
    if (!match.file.empty() && standInAllowed) {
        warnOnce(family, "font \"" + family + "\" is not installed; drawing text with " + match.family + " (" + match.file + ")");
        return match.file;
    }
    return {};
}

TTF_Font* RenderResources::openOnce(TTF_Font*& font, bool& tried, const FontWanted& wanted, int size) {
    if (font || tried) return font;
    tried = true;
    if (!ensureTtf()) return nullptr;
    const std::string path = findFont(wanted.file, wanted.family, wanted.standInAllowed);
    if (path.empty()) {
        errorOnce(wanted.file, std::string("font not found: \"") + wanted.family + "\" (" + wanted.file + "), neither in " +
                                   (fs::path(contentDir_) / "fonts").string() + " nor through fontconfig (drawing without it)");
        return nullptr;
    }
    font = TtfLibrary::loaded().openFont(path.c_str(), size);
    if (!font) errorOnce(wanted.file, "font could not be opened: " + path + ": " + SDL_GetError());
    return font;
}

void RenderResources::lookUpFontsAhead() {
    if (fontsAhead_.valid()) return;
    // The answers are kept by the lookup and the text library by its loader, where
    // the first text drawn finds them (and says then what went wrong).
    fontsAhead_ = std::async(std::launch::async, [] {
        std::string why;
        TtfLibrary::load(why);
        for (const FontWanted* f : {&kRegular, &kBold}) findSystemFont(f->family);
    });
}

TTF_Font* RenderResources::textFont(bool bold, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    TTF_Font* f = bold ? openOnce(bold_, triedBold_, kBold, pixelSize) : openOnce(regular_, triedRegular_, kRegular, pixelSize);
    if (!f) return nullptr;
    int& current = bold ? boldSize_ : regularSize_;
    if (current != pixelSize) {
        TtfLibrary::loaded().setFontSize(f, pixelSize);
        current = pixelSize;
    }
    return f;
}

SDL_Surface* RenderResources::emojiGlyph(const std::string& utf8) {
    // Only the colour emoji font has the bitmap strike asked for; no stand-in will do.
    static const FontWanted kEmoji{"NotoColorEmoji.ttf", "Noto Color Emoji", false};
    auto it = glyphs_.find(utf8);
    if (it != glyphs_.end()) return it->second;
    SDL_Surface* glyph = nullptr;
    if (TTF_Font* f = openOnce(emoji_, triedEmoji_, kEmoji, kEmojiPointSize)) {
        if (SDL_Surface* s = TtfLibrary::loaded().renderUtf8Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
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
