// SPDX-License-Identifier: MIT
#pragma once
// What every renderer of a process shares: the art manifest, the text fonts, the
// emoji font and each emoji glyph rendered once at the font's only bitmap size, and
// the text of each SVG sprite file, read once (and, when asked, its rasterised
// sizes kept on disk for later runs).
// Everything loads on first use, so a headless run that takes no screenshot never
// opens a font. A missing file gives one error line naming it; drawing then goes
// on with plain shapes.
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/art_manifest.h"
#include "engine/render/raster_workers.h"
#include "engine/render/sprite_disk_cache.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace paw {

class RenderResources {
public:
    explicit RenderResources(std::string contentDir);
    ~RenderResources();
    RenderResources(const RenderResources&) = delete;
    RenderResources& operator=(const RenderResources&) = delete;

    const ArtManifest& manifest();
    /// Starts loading the text library and finding the text fonts' files on another
    /// thread (fontconfig takes milliseconds to load), so the first text drawn does
    /// not wait for them.
    void lookUpFontsAhead();
    /// DejaVu Sans (or its bold face) set to `pixelSize`; null when the font is missing.
    TTF_Font* textFont(bool bold, int pixelSize);
    /// The glyph of an emoji sprite at the emoji font's native size (136x128 for
    /// Noto Color Emoji), white-based so a colour mod tints it; null if it cannot render.
    SDL_Surface* emojiGlyph(const std::string& utf8);

    /// The SVG file (a path inside the art folder) rasterised to w x h pixels;
    /// the caller owns the surface. Null when the file is missing or not a drawable
    /// SVG: one error line names the file, and the file is not tried again.
    /// Waits for a requested rasterisation (running queued ones meanwhile).
    SDL_Surface* rasteriseSvg(const std::string& file, int w, int h);
    /// Starts rasterising the SVG at w x h on a worker thread (large ones in bands
    /// on several), for a later `rasteriseSvg` of the same size to take; does
    /// nothing when that is already under way or the file is missing or broken.
    /// A sprite requested here is written to the disk cache only once it is
    /// handed back with `recycleSvg`, by a worker with nothing else to do.
    void requestSvg(const std::string& file, int w, int h);
    /// Takes back a surface `rasteriseSvg` gave: written to disk when it still
    /// has to be, then freed.
    void recycleSvg(SDL_Surface* surface);
    /// Gives up a request nobody took (its work is skipped if not yet begun).
    void dropSvgRequest(const std::string& file, int w, int h);
    /// Width / height of the SVG file's art; 0 when unknown or broken.
    float svgAspect(const std::string& file);
    /// How many times an SVG has been rasterised (each costs milliseconds).
    std::size_t svgRasterisations() const { return svgRasterisations_; }
    /// Keeps rasterised SVGs in `dir` between runs and reads them back from there
    /// (empty: off, the default).
    void setSpriteCacheDir(const std::string& dir);

    /// Logs a warning the first time it is called with `key`.
    void warnOnce(const std::string& key, const std::string& text);
    /// Prints one error line (and records it in the trace) the first time for `key`.
    void errorOnce(const std::string& key, const std::string& text);

    /// A font file to look for in the content's own fonts/ folder first, then its
    /// family through fontconfig; a text font may fall back to a stand-in family.
    struct FontWanted {
        const char* file;
        const char* family;
        bool standInAllowed;
    };
    /// The file to open for a font: the content's fonts/ folder, else fontconfig's match
    /// for `family`; empty if none will do.
    std::string findFont(const std::string& fileName, const std::string& family, bool standInAllowed);

private:
    std::string contentDir_;
    bool ttfReady_ = false;
    bool manifestLoaded_ = false;
    ArtManifest manifest_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    TTF_Font* emoji_ = nullptr;
    bool triedRegular_ = false, triedBold_ = false, triedEmoji_ = false;
    int regularSize_ = 0, boldSize_ = 0;
    std::map<std::string, SDL_Surface*> glyphs_;
    struct SvgSource {
        std::shared_ptr<const std::string> text;  // null: missing or broken, reported
        float aspect = 0;
        std::uint64_t hash = 0;
    };
    struct SvgJob;
    std::map<std::string, SvgSource> svgs_;
    std::atomic<std::size_t> svgRasterisations_{0};
    SpriteDiskCache diskCache_;
    std::set<std::string> reported_;
    std::map<std::string, std::shared_ptr<SvgJob>> svgJobs_;  // by file and size, until taken
    std::map<SDL_Surface*, std::uint64_t> unstored_;          // handed out, to be written to disk
    std::future<void> fontsAhead_;  // the font lookup started ahead, waited for when destroyed
    RasterWorkers workers_;  // last: joined before anything its jobs use goes

    void startSvgJob(const std::string& file, int w, int h, bool storeLater);
    void runSvgJob(const std::shared_ptr<SvgJob>& job);
    void runSvgBand(const std::shared_ptr<SvgJob>& job, int firstRow, int rows);
    void finishSvgJob(SvgJob& job);

    bool ensureTtf();
    SvgSource& svgSource(const std::string& file);
    std::string artDir() const;
    TTF_Font* openOnce(TTF_Font*& font, bool& tried, const FontWanted& wanted, int size);
};

}  // namespace paw
