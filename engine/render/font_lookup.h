// SPDX-License-Identifier: MIT
#pragma once
// Finds the system's font files through fontconfig, so the game needs no fixed font paths.
#include <string>

namespace paw {

struct FontMatch {
    std::string file;    // the font file fontconfig chose, empty when it chose none
    std::string family;  // that file's family name
    bool exact = false;  // the family asked for, not a stand-in
};

/// The best installed font for a fontconfig pattern such as "DejaVu Sans:bold".
/// Any thread may ask; fontconfig is loaded on the first call and each pattern's
/// answer is kept for the process (fonts installed meanwhile are not seen).
FontMatch findSystemFont(const std::string& pattern);

}  // namespace paw
