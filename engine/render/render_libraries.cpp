// SPDX-License-Identifier: MIT
#include "engine/render/render_libraries.h"

#include <stdexcept>
#include <type_traits>

namespace paw {
namespace {

// Opens three shared libraries at run time and fills a struct of function pointers for each. The
// results sit in function-local statics, so the first call does the work, later ones reuse it, and
// concurrent first calls wait for the one initialising. Failure is kept as well: an empty why
// marks a library as usable, and otherwise load gives null.
template <class Library>
struct Loaded {
    Library library;
    std::string why;  // empty when loaded
};

/// Opens `soname` (kept open for the rest of the process: fonts, surfaces and
/// patterns made by it live until then) and hands it to `bind`, which looks up each
/// function with `find`.
template <class Library, class Bind>
Loaded<Library> loadOnce(const char* soname, Bind bind) {
    Loaded<Library> l;
    void* handle = SDL_LoadObject(soname);
    if (!handle) {
        l.why = std::string(soname) + " could not be loaded: " + SDL_GetError();
        return l;
    }
    auto find = [&](const char* name, auto& out) {
        // out is a reference to a struct field, so the reference is stripped to cast to that
        // field's own pointer type.
        out = reinterpret_cast<std::remove_reference_t<decltype(out)>>(SDL_LoadFunction(handle, name));
        // Only the first missing name is kept. One is enough for handOut to refuse the whole
        // library, so callers need not check single pointers.
        if (!out && l.why.empty()) l.why = std::string(soname) + " has no " + name;
    };
    bind(l.library, find);
    return l;
}

template <class Library>
const Library* handOut(const Loaded<Library>& loaded, std::string& why) {
    // Overwrites the caller's text on success too, leaving it empty.
    why = loaded.why;
    return loaded.why.empty() ? &loaded.library : nullptr;
}

const Loaded<TtfLibrary>& ttf() {
    static const Loaded<TtfLibrary> loaded = loadOnce<TtfLibrary>("libSDL2_ttf-2.0.so.0", [](TtfLibrary& t, auto find) {
        find("TTF_Init", t.init);
        find("TTF_Quit", t.quit);
        find("TTF_OpenFont", t.openFont);
        find("TTF_CloseFont", t.closeFont);
        find("TTF_SetFontSize", t.setFontSize);
        find("TTF_FontLineSkip", t.fontLineSkip);
        find("TTF_SizeUTF8", t.sizeUtf8);
        find("TTF_RenderUTF8_Blended", t.renderUtf8Blended);
    });
    return loaded;
}

}  // namespace

const TtfLibrary* TtfLibrary::load(std::string& why) { return handOut(ttf(), why); }

const TtfLibrary& TtfLibrary::loaded() {
    std::string why;
    // Goes through load, so a first call here opens the library rather than failing.
    const TtfLibrary* t = load(why);
    if (!t) throw std::logic_error("a font was used without SDL_ttf: " + why);
    return *t;
}

const ImageLibrary* ImageLibrary::load(std::string& why) {
    static const Loaded<ImageLibrary> loaded = loadOnce<ImageLibrary>("libSDL2_image-2.0.so.0", [](ImageLibrary& i, auto find) {
        find("IMG_LoadSizedSVG_RW", i.loadSizedSvg);
        find("IMG_SavePNG", i.savePng);
    });
    return handOut(loaded, why);
}

const FontconfigLibrary* FontconfigLibrary::load(std::string& why) {
    static const Loaded<FontconfigLibrary> loaded = loadOnce<FontconfigLibrary>("libfontconfig.so.1", [](FontconfigLibrary& f, auto find) {
        find("FcInitLoadConfigAndFonts", f.initLoadConfigAndFonts);
        find("FcNameParse", f.nameParse);
        find("FcConfigSubstitute", f.configSubstitute);
        find("FcDefaultSubstitute", f.defaultSubstitute);
        find("FcFontMatch", f.fontMatch);
        find("FcPatternGetString", f.patternGetString);
        find("FcPatternDestroy", f.patternDestroy);
        find("FcConfigDestroy", f.configDestroy);
    });
    // The pointer leads into the static above, so it stays valid after the return.
    return handOut(loaded, why);
}

}  // namespace paw
