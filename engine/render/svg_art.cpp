#include "engine/render/svg_art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace paw {
namespace {

/// The value of attribute `name` in the opening <svg ...> tag; empty if absent.
std::string svgAttribute(const std::string& text, const std::string& name) {
    const std::size_t open = text.find("<svg");
    if (open == std::string::npos) return {};
    const std::size_t close = text.find('>', open);
    const std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        const char before = at > 0 ? tag[at - 1] : ' ';
        if (before != ' ' && before != '\n' && before != '\t' && before != '\r') continue;
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string::npos) return {};
        return tag.substr(p + 1, end - p - 1);
    }
    return {};
}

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
    std::istringstream box(svgAttribute(svgText, "viewBox"));
    float x = 0, y = 0, w = 0, h = 0;
    if (box >> x >> y >> w >> h && w > 0 && h > 0) return w / h;
    const float width = std::strtof(svgAttribute(svgText, "width").c_str(), nullptr);
    const float height = std::strtof(svgAttribute(svgText, "height").c_str(), nullptr);
    return width > 0 && height > 0 ? width / height : 0;
}

SDL_Surface* rasteriseSvg(const std::string& svgText, int width, int height, std::string& error) {
    if (svgText.find("<svg") == std::string::npos) {
        error = "not an SVG (no <svg> element)";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), int(svgText.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        error = std::string("could not be read as SVG: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = std::string("could not be converted: ") + SDL_GetError();
        return nullptr;
    }
    if (width > 0 && height > 0 && (s->w != width || s->h != height)) {
        // SDL_image keeps the art's aspect, so the picture can come out a pixel or
        // two short of a box of another aspect: stretch it once, as a scaled copy
        // would on every draw.
        SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (exact && SDL_SoftStretchLinear(s, nullptr, exact, nullptr) == 0) {
            SDL_FreeSurface(s);
            return exact;
        }
        if (exact) SDL_FreeSurface(exact);
    }
    return s;
}

std::string checkSvgFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": SVG file not found";
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::string error;
    SDL_Surface* s = rasteriseSvg(text, 64, 64, error);
    if (!s) return path + ": " + error;
    const bool visible = drawsAnything(s);
    SDL_FreeSurface(s);
    if (!visible) return path + ": the SVG draws nothing (no shapes it can read)";
    if (svgAspect(text) <= 0) return path + ": the SVG has no viewBox or width and height";
    return {};
}

}  // namespace paw
