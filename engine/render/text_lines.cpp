// SPDX-License-Identifier: MIT
#include "engine/render/text_lines.h"

#include <algorithm>

#include "engine/render/render_libraries.h"

namespace paw {

// Breaks text into lines, measures them and finds a size at which they fit a box. wrapTextLines
// splits at line breaks, then adds words greedily while the measured line stays within the width.
// measureTextLines runs that wrap and takes the widest line and the line count, and fittedTextSize
// repeats the measurement at falling sizes. The wrap is redone for each size, since a smaller font
// may need fewer lines.
std::vector<std::string> wrapTextLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The test is <= so that an empty last piece still counts: "a" followed by a line break gives
    // two lines, and empty text gives one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string para = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        while (pos <= para.size()) {
            std::size_t sp = para.find(' ', pos);
            if (sp == std::string::npos) sp = para.size();
            const std::string word = para.substr(pos, sp - pos);
            const std::string candidate = line.empty() ? word : line + " " + word;
            int w = 0, h = 0;
            TtfLibrary::loaded().sizeUtf8(font, candidate.c_str(), &w, &h);
            // A line that is still empty takes its word whatever the width, so a word wider than
            // the box gets a line of its own and no empty line is pushed before it.
            if (!line.empty() && wrapWidth > 0 && w > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            pos = sp + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

TextExtent measureTextLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    TextExtent e;
    if (!font) return e;
    const std::vector<std::string> lines = wrapTextLines(font, text, wrapWidth);
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty()) TtfLibrary::loaded().sizeUtf8(font, line.c_str(), &w, &h);
        e.width = std::max(e.width, w);
    }
    e.lines = static_cast<int>(lines.size());
    e.lineSkip = TtfLibrary::loaded().fontLineSkip(font);
    e.height = e.lines * e.lineSkip;
    return e;
}

int fittedTextSize(const std::function<TTF_Font*(int)>& fontAt, const std::string& text, int pixelSize, int boxWidth,
                   int boxHeight) {
    if (boxWidth <= 0) return pixelSize;
    const int smallest = std::max(2, pixelSize * 3 / 5);
    // Steps are a twentieth of the size, at least 1. From 100 the sizes run 100, 95, 91 and on to
    // 61; the next would be 58, below the limit of 60, so the loop ends and 60 is returned
    // unmeasured, whether it fits or not.
    for (int px = pixelSize; px >= smallest; px -= std::max(1, px / 20)) {
        TTF_Font* font = fontAt(px);
        if (!font) return pixelSize;
        const TextExtent e = measureTextLines(font, text, boxWidth);
        const bool fitsWide = e.width <= boxWidth;
        // A single line is not shrunk for height. Further lines count by line skip and the last by
        // its pixel size: 3 lines with a skip of 24 at size 20 need 68 pixels.
        const bool fitsHigh = e.lines <= 1 || boxHeight <= 0 || (e.lines - 1) * e.lineSkip + px <= boxHeight;
        if (fitsWide && fitsHigh) return px;
    }
    return smallest;
}

}  // namespace paw
