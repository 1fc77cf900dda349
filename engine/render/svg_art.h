#pragma once
// Vector sprites: SVG text rasterised by SDL_image at the pixel size it is drawn at.
#include <string>

struct SDL_Surface;

namespace paw {

/// Width / height of an SVG from its viewBox (or its width and height); 0 when the
/// text names neither.
float svgAspect(const std::string& svgText);

/// The SVG rasterised to `width` x `height` pixels (ARGB8888, white-based so a
/// colour mod tints it; stretched to that box when its aspect differs a little). Null when the text is not an SVG that draws anything, with
/// the reason in `error`.
SDL_Surface* rasteriseSvg(const std::string& svgText, int width, int height, std::string& error);

/// Reads and test-draws an SVG file; empty when it is fine, else what is wrong, naming the file.
std::string checkSvgFile(const std::string& path);

}  // namespace paw
