// SPDX-License-Identifier: MIT
#include "engine/render/svg_art.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/render/render_libraries.h"

namespace paw {
namespace {

/// The value of attribute `name` in the opening <svg ...> tag; empty if absent.
std::string svgAttribute(const std::string& text, const std::string& name) {
    // Only the first "<svg" tag is searched, so the attributes of shapes inside the picture are
    // never taken for the root's. Without a closing '>' the search runs to the end of the text.
    const std::size_t open = text.find("<svg");
    if (open == std::string::npos) return {};
    const std::size_t close = text.find('>', open);
    const std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        const char before = at > 0 ? tag[at - 1] : ' ';
        // The name has to follow white space, or the match is the tail of a longer name: looking
        // for width, the match inside stroke-width comes after '-' and the loop goes on to the
        // next one.
        if (before != ' ' && before != '\n' && before != '\t' && before != '\r') continue;
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside it.
        const std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string::npos) return {};
        return tag.substr(p + 1, end - p - 1);
    }
    return {};
}

/// The SVG's text with its root tag's size attributes replaced by `attributes`.
std::string withRootSize(const std::string& text, const std::string& attributes) {
    const std::size_t open = text.find("<svg");
    const std::size_t close = open == std::string::npos ? open : text.find('>', open);
    // An empty result tells rasteriseSvgRows that there is no complete root tag to rewrite.
    if (close == std::string::npos) return {};
    std::string tag = text.substr(open, close - open);
    // The slash of a self-closing tag is taken off so that the new attributes can be appended, and
    // is put back after them; otherwise they would land behind it.
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
        const std::string value = svgAttribute(tag, name);
        if (value.empty()) continue;
        for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
            // `tag` begins with "<svg", so a match is never at position 0 and the character before
            // it can be read.
            const char before = tag[at - 1];
            const char after = at + std::strlen(name) < tag.size() ? tag[at + std::strlen(name)] : ' ';
            if ((before != ' ' && before != '\n' && before != '\t' && before != '\r') || (after != '=' && after != ' ')) continue;
            const std::size_t quote = tag.find_first_of("\"'", at);
            const std::size_t end = quote == std::string::npos ? quote : tag.find(tag[quote], quote + 1);
            if (end == std::string::npos) break;
            // Cuts from the name through the closing quote: width="10" goes as a whole. Leaving
            // the old attribute in would give the tag the same attribute twice, which an XML
            // parser may refuse.
            tag.erase(at, end + 1 - at);
            break;
        }
    }
    return text.substr(0, open) + tag + " " + attributes + (selfClosing ? "/" : "") + text.substr(close);
}

// Reads the pixels as 32-bit values with alpha in the top byte, which is how rasteriseSvg returns
// them. Rows are stepped by pitch, as they may be padded beyond the width.
bool drawsAnything(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (row[x] >> 24) return true;  // ARGB: any alpha
        }
    }
    return false;
}

}  // namespace

float svgAspect(const std::string& svgText) {
    float box[4];
    // svgViewBox succeeds only with a height above zero, so the division is defined. A box of 0 0
    // 200 100 gives 2.
    return svgViewBox(svgText, box) ? box[2] / box[3] : 0;
}

SDL_Surface* rasteriseSvg(const std::string& svgText, int width, int height, std::string& error) {
    if (svgText.find("<svg") == std::string::npos) {
        error = "not an SVG (no <svg> element)";
        return nullptr;
    }
    const ImageLibrary* image = ImageLibrary::load(error);
    if (!image) return nullptr;
    // The stream reads straight from the string's memory without copying it, so `svgText` has to
    // stay unchanged until the stream is closed below.
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), int(svgText.size()));
    SDL_Surface* raw = rw ? image->loadSizedSvg(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        error = std::string("could not be read as SVG: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = std::string("could not be converted: ") + SDL_GetError();
        return nullptr;
    }
    // A width or height of zero or less skips the exact fit and keeps whatever size the loader
    // chose.
    if (width > 0 && height > 0 && (s->w != width || s->h != height)) {
        // SDL_image keeps the art's aspect, so the picture can come out a pixel or
        // two short of a box of another aspect: stretch it once, as a scaled copy
        // would on every draw.
        SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // Both surfaces are ARGB8888, as the stretch needs matching formats. If the new surface or
        // the stretch fails, the unstretched picture is returned instead of an error, so its size
        // can then differ from the one asked for.
        if (exact && SDL_SoftStretchLinear(s, nullptr, exact, nullptr) == 0) {
            SDL_FreeSurface(s);
            return exact;
        }
        if (exact) SDL_FreeSurface(exact);
    }
    return s;
}

bool svgViewBox(const std::string& svgText, float box[4]) {
    std::istringstream in(svgAttribute(svgText, "viewBox"));
    if (in >> box[0] >> box[1] >> box[2] >> box[3] && box[2] > 0 && box[3] > 0) return true;
    // A viewBox that fails part way may already have written some of these numbers, so all four
    // are set afresh from the fallback.
    box[0] = box[1] = 0;
    // strtof stops at the first character that is not part of a number, so "24px" gives 24; the
    // unit itself is ignored.
    box[2] = std::strtof(svgAttribute(svgText, "width").c_str(), nullptr);
    box[3] = std::strtof(svgAttribute(svgText, "height").c_str(), nullptr);
    return box[2] > 0 && box[3] > 0;
}

bool rasteriseSvgRows(const std::string& svgText, int width, int height, int firstRow, int rows, SDL_Surface* into,
                      std::string& error) {
    float box[4];
    // The row range is checked against `height`, not against the surface, so `into` must really be
    // `width` x `height` pixels.
    if (!into || rows <= 0 || firstRow < 0 || firstRow + rows > height || !svgViewBox(svgText, box)) {
        error = "cannot be drawn in rows (no viewBox)";
        return false;
    }
    // The same picture with its view cut to these rows and stretched to exactly
    // width x height, so the rows of all bands meet without a seam.
    const float unitsPerRow = box[3] / float(height);
    char attributes[256];
    // Nine significant digits are enough to carry a float through text unchanged, so neighbouring
    // bands do not drift apart by rounding.
    std::snprintf(attributes, sizeof attributes,
                  "width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"", width, rows,
                  double(box[0]), double(box[1] + unitsPerRow * float(firstRow)), double(box[2]),
                  double(unitsPerRow * float(rows)));
    const std::string band = withRootSize(svgText, attributes);
    const ImageLibrary* image = ImageLibrary::load(error);
    if (!image) return false;
    SDL_RWops* rw = band.empty() ? nullptr : SDL_RWFromConstMem(band.data(), int(band.size()));
    SDL_Surface* raw = rw ? image->loadSizedSvg(rw, width, rows) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        error = std::string("could not be read as SVG: ") + SDL_GetError();
        return false;
    }
    // The size is tested first because the conversion writes exactly `width` x `rows` pixels,
    // starting at `firstRow`. A picture of another size fails without touching `into`, and bands
    // with separate rows write to separate memory.
    const bool fits = raw->w == width && raw->h == rows &&
                      SDL_ConvertPixels(width, rows, raw->format->format, raw->pixels, raw->pitch, into->format->format,
                                        static_cast<std::uint8_t*>(into->pixels) + std::ptrdiff_t(firstRow) * into->pitch,
                                        into->pitch) == 0;
    SDL_FreeSurface(raw);
    if (!fits) error = "could not be drawn in rows";
    return fits;
}

std::string checkSvgFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": SVG file not found";
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::string error;
    // The 64 x 64 box is just for the test: the picture is stretched into it whatever its aspect,
    // which is why the aspect is checked separately below.
    SDL_Surface* s = rasteriseSvg(text, 64, 64, error);
    if (!s) return path + ": " + error;
    const bool visible = drawsAnything(s);
    SDL_FreeSurface(s);
    if (!visible) return path + ": the SVG draws nothing (no shapes it can read)";
    if (svgAspect(text) <= 0) return path + ": the SVG has no viewBox or width and height";
    return {};
}

}  // namespace paw
