// SPDX-License-Identifier: MIT
#include "engine/render/font_lookup.h"

#include "engine/render/render_libraries.h"

#include <algorithm>
#include <cctype>

namespace paw {
namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

FontMatch findSystemFont(const std::string& pattern) {
    FontMatch out;
    std::string why;
    const FontconfigLibrary* fc = FontconfigLibrary::load(why);
    FcConfig* config = fc ? fc->initLoadConfigAndFonts() : nullptr;
    if (!config) return out;
    FcPattern* wanted = fc->nameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted) {
        fc->configSubstitute(config, wanted, FcMatchPattern);
        fc->defaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* found = fc->fontMatch(config, wanted, &result)) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            if (fc->patternGetString(found, FC_FILE, 0, &file) == FcResultMatch) out.file = reinterpret_cast<const char*>(file);
            if (fc->patternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch) out.family = reinterpret_cast<const char*>(family);
            fc->patternDestroy(found);
        }
        fc->patternDestroy(wanted);
    }
    fc->configDestroy(config);
    const std::string askedFamily = lower(pattern.substr(0, pattern.find(':')));
    out.exact = !out.file.empty() && lower(out.family) == askedFamily;
    return out;
}

}  // namespace paw
