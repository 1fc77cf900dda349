// SPDX-License-Identifier: MIT
#include "engine/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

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
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted) {
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* found = FcFontMatch(config, wanted, &result)) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) out.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch) out.family = reinterpret_cast<const char*>(family);
            FcPatternDestroy(found);
        }
        FcPatternDestroy(wanted);
    }
    FcConfigDestroy(config);
    const std::string askedFamily = lower(pattern.substr(0, pattern.find(':')));
    out.exact = !out.file.empty() && lower(out.family) == askedFamily;
    return out;
}

}  // namespace paw
