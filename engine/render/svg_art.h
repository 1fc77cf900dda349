// SPDX-License-Identifier: MIT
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

/// The SVG's viewBox (x, y, width, height), else 0, 0 and its width and height;
/// false when it names neither.
bool svgViewBox(const std::string& svgText, float box[4]);

/// Rasterises rows [firstRow, firstRow + rows) of the SVG drawn stretched to
/// `width` x `height` into the same rows of `into` (ARGB8888, width x height), so
/// a large sprite can be drawn in bands on several threads. False, with the reason
/// in `error`, when the text cannot be drawn.
bool rasteriseSvgRows(const std::string& svgText, int width, int height, int firstRow, int rows, SDL_Surface* into,
                      std::string& error);

/// Reads and test-draws an SVG file; empty when it is fine, else what is wrong, naming the file.
std::string checkSvgFile(const std::string& path);

}  // namespace paw
