// SPDX-License-Identifier: MIT
#pragma once
// What the fuzz targets feed their inputs to, shared with the test that replays
// the inputs kept in tests/fuzz/regressions/. An input may be refused with the
// loader's own error (ContentError, a script error); anything else escaping, a
// crash or a sanitizer report is a fault.
#include <string>

namespace paw::test {

/// Loads `text` as a template and as a scene, resolving template references in
/// the game's content folder.
void loadContentInput(const std::string& text);
/// Parses `text` as a player script.
void parseScriptInput(const std::string& text);

}  // namespace paw::test
