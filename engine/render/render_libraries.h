// SPDX-License-Identifier: MIT
#pragma once
// SDL_ttf, SDL_image and fontconfig, loaded when text, an SVG or a PNG is first drawn,
// read or written instead of with the program: a headless run that takes no screenshot
// never loads them nor the two dozen libraries they bring (FreeType, HarfBuzz, GLib,
// the PNG, JPEG, TIFF and WebP codecs), a good part of its start-up. The program is
// not linked against them; the functions are looked up by name, as SDL_mixer's are
// (engine/audio/mixer_library.h).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace paw {

struct TtfLibrary {
    decltype(&::TTF_Init) init = nullptr;
    decltype(&::TTF_Quit) quit = nullptr;
    decltype(&::TTF_OpenFont) openFont = nullptr;
    decltype(&::TTF_CloseFont) closeFont = nullptr;
    decltype(&::TTF_SetFontSize) setFontSize = nullptr;
    decltype(&::TTF_FontLineSkip) fontLineSkip = nullptr;
    decltype(&::TTF_SizeUTF8) sizeUtf8 = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) renderUtf8Blended = nullptr;

    /// The library, loaded on the first call and kept; null when it cannot be loaded
    /// (or lacks a function), with `why` saying so.
    static const TtfLibrary* load(std::string& why);
    /// The library once `load` has given it (a font exists, so it has): fonts are
    /// only ever made through it.
    static const TtfLibrary& loaded();
};

struct ImageLibrary {
    decltype(&::IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
    decltype(&::IMG_SavePNG) savePng = nullptr;

    static const ImageLibrary* load(std::string& why);
};

struct FontconfigLibrary {
    decltype(&::FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
    decltype(&::FcNameParse) nameParse = nullptr;
    decltype(&::FcConfigSubstitute) configSubstitute = nullptr;
    decltype(&::FcDefaultSubstitute) defaultSubstitute = nullptr;
    decltype(&::FcFontMatch) fontMatch = nullptr;
    decltype(&::FcPatternGetString) patternGetString = nullptr;
    decltype(&::FcPatternDestroy) patternDestroy = nullptr;
    decltype(&::FcConfigDestroy) configDestroy = nullptr;

    static const FontconfigLibrary* load(std::string& why);
};

}  // namespace paw
