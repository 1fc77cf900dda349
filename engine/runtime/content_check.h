// SPDX-License-Identifier: MIT
#pragma once
// Everything `--validate` checks in a content folder: every template and scene
// against the class tables, the scene build indices, the art manifest, the sound
// recipes, the sprite and clip names the templates use against those manifests,
// and each configuration file against what its reader accepts.
#include <string>
#include <vector>

namespace paw {

class Content;

/// One line per problem, each naming the file and the place; empty when all is well.
std::vector<std::string> checkContent(const std::string& contentDir);
/// The same, loading every template and scene into `content` (whose files they are).
std::vector<std::string> checkContent(Content& content);

}  // namespace paw
