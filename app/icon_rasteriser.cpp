// SPDX-License-Identifier: MIT
// Build-time tool: rasterises the game's SVG icon into the PNG sizes of the hicolor
// icon theme, with the same SVG reader the game draws its art with.
//   paw_icon_raster ICON.svg OUTDIR SIZE...   writes OUTDIR/<size>x<size>.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    const std::string outDir = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "error: icon size %s is not a size in pixels\n", argv[i]);
            return 2;
        }
        SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
        if (!in) {
            std::fprintf(stderr, "error: %s: %s\n", argv[1], SDL_GetError());
            return 1;
        }
        SDL_Surface* icon = IMG_LoadSizedSVG_RW(in, size, size);
        SDL_RWclose(in);
        if (!icon) {
            std::fprintf(stderr, "error: %s: not an SVG the game can draw: %s\n", argv[1], IMG_GetError());
            return 1;
        }
        const std::string out = outDir + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        const int saved = IMG_SavePNG(icon, out.c_str());
        SDL_FreeSurface(icon);
        if (saved != 0) {
            std::fprintf(stderr, "error: %s: %s\n", out.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
