#include "engine/render/text_lines.h"

#include <algorithm>

#include <SDL_ttf.h>

namespace paw {

std::vector<std::string> wrapTextLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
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
            TTF_SizeUTF8(font, candidate.c_str(), &w, &h);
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
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        e.width = std::max(e.width, w);
    }
    e.lines = static_cast<int>(lines.size());
    e.lineSkip = TTF_FontLineSkip(font);
    e.height = e.lines * e.lineSkip;
    return e;
}

}  // namespace paw
