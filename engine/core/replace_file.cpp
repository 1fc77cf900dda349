// SPDX-License-Identifier: MIT
#include "engine/core/replace_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace paw {

// Streams the parts into a sibling file and swaps it in by rename, so a failure before the rename
// leaves the target as it was.
bool replaceFile(const std::string& path, std::initializer_list<std::string_view> parts) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    fs::create_directories(file.parent_path(), ec);
    const fs::path temporary = file.string() + "." + std::to_string(getpid()) + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string_view part : parts) out.write(part.data(), std::streamsize(part.size()));
        // Closing flushes the buffer, so a full disk shows in the stream's state before the
        // rename, not after it.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code renamed;
    fs::rename(temporary, file, renamed);
    if (renamed) fs::remove(temporary, ec);
    return !renamed;
}

}  // namespace paw
