// SPDX-License-Identifier: MIT
#pragma once
// How a text label is laid out in its box: its own line breaks, then words wrapped to the
// box's width (a word wider than the box keeps a line of its own), lines a font's line skip
// apart, centred on the box; a label that would still run out is drawn smaller
// (fittedTextSize). The renderer draws with it; layout checks measure with it, so both agree
// on where a text ends.
#include <functional>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace paw {

/// The lines of `text` in `font`, wrapped to `wrapWidth` pixels (0: no wrapping).
std::vector<std::string> wrapTextLines(TTF_Font* font, const std::string& text, int wrapWidth);

/// The pixel size of a laid-out text: its widest line and its lines times the line skip.
struct TextExtent {
    int width = 0;
    int height = 0;
    int lines = 0;
    int lineSkip = 0;
};
TextExtent measureTextLines(TTF_Font* font, const std::string& text, int wrapWidth);

/// The pixel size a label is drawn at: `pixelSize`, or smaller (down to 3/5 of it) until no
/// line is wider than its box and, when it takes several lines, they fit the box's height. So a
/// long word or a longer translation shrinks its label instead of running past it; a label
/// that fits is drawn as it always was. `fontAt` gives the font at a pixel size.
int fittedTextSize(const std::function<TTF_Font*(int)>& fontAt, const std::string& text, int pixelSize, int boxWidth,
                   int boxHeight);

}  // namespace paw
