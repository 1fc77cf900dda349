#pragma once
// How a text label is laid out in its box: its own line breaks, then words wrapped to the
// box's width (a word wider than the box keeps a line of its own and runs past it), lines a
// font's line skip apart, centred on the box. The renderer draws with it; layout checks
// measure with it, so both agree on where a text ends.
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

}  // namespace paw
