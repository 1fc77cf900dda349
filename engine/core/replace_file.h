// SPDX-License-Identifier: MIT
#pragma once
// A file written whole or not at all: the parts go to a temporary file beside it (named
// for this process, so two games writing at once never share one), which is then renamed
// over it. A reader sees the old file or the new one, never half of one.
#include <initializer_list>
#include <string>
#include <string_view>

namespace paw {

/// Writes `parts`, one after another, as the file at `path` (its folders made as needed).
/// False, with the old file untouched and no temporary left, when it cannot be written.
bool replaceFile(const std::string& path, std::initializer_list<std::string_view> parts);

}  // namespace paw
