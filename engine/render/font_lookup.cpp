// SPDX-License-Identifier: MIT
#include "engine/render/font_lookup.h"

#include "engine/render/render_libraries.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <utility>

namespace paw {
namespace {
// Answers a font pattern from a process-wide map, or asks fontconfig once and stores the answer,
// failures included. The library handle, its configuration and the map are shared by the callers
// under one mutex.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

FontMatch findSystemFont(const std::string& pattern) {
    // Loading fontconfig's configuration and font lists costs milliseconds: it is
    // done once for the process, and each pattern is matched once.
    static std::mutex mutex;
    static const FontconfigLibrary* fc = nullptr;
    static FcConfig* config = nullptr;
    static bool tried = false;
    static std::map<std::string, FontMatch> found;
    // Held to the end, so the first load, the fontconfig calls made here and the map are never
    // used by two threads at once.
    std::lock_guard lock(mutex);
    if (auto it = found.find(pattern); it != found.end()) return it->second;
    // The flag is set before loading, so a failed load is not tried again and later patterns get
    // an empty match.
    if (!std::exchange(tried, true)) {
        std::string why;
        fc = FontconfigLibrary::load(why);
        config = fc ? fc->initLoadConfigAndFonts() : nullptr;
    }
    FontMatch out;
    if (!config) return found[pattern] = out;
    FcPattern* wanted = fc->nameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted) {
        // Both substitutions must come before the match: they add the configured aliases and
        // default properties that fontconfig matches on.
        fc->configSubstitute(config, wanted, FcMatchPattern);
        fc->defaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = fc->fontMatch(config, wanted, &result)) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            // The string belongs to `match`, so it is copied into `out` before the pattern is
            // destroyed.
            if (fc->patternGetString(match, FC_FILE, 0, &file) == FcResultMatch) out.file = reinterpret_cast<const char*>(file);
            if (fc->patternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) out.family = reinterpret_cast<const char*>(family);
            fc->patternDestroy(match);
        }
        fc->patternDestroy(wanted);
    }
    // Fontconfig may answer with another family, so names are compared without case: "DejaVu
    // Sans:bold" is cut to "dejavu sans", and a pattern with no colon is used whole.
    const std::string askedFamily = lower(pattern.substr(0, pattern.find(':')));
    out.exact = !out.file.empty() && lower(out.family) == askedFamily;
    return found[pattern] = out;
}

}  // namespace paw
