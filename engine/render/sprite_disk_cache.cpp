// SPDX-License-Identifier: MIT
#include "engine/render/sprite_disk_cache.h"

#include "engine/platform/xdg_dirs.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace paw {
namespace {

namespace fs = std::filesystem;
// Compared by `memcmp` over its full eight bytes, as it has no terminating null. Files of an older
// layout are ignored only if these bytes change whenever `Header` or the pixel layout does.
constexpr char kMagic[8] = {'P', 'A', 'W', 'S', 'P', 'R', '0', '1'};
constexpr std::uintmax_t kBudget = 128u << 20;  // bytes of files kept in the folder

// Written and read as raw memory in the machine's own byte order: 8 + 8 + 4 + 4 = 24 bytes with no
// padding, followed by h rows of w * 4 bytes.
struct Header {
    char magic[8];
    std::uint64_t hash;
    std::uint32_t w, h;
};

/// Reads exactly `size` bytes (a file cut short reads fewer: false).
bool readFully(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        // One `read` may return less than was asked, so the loop moves on by what came; 0 means
        // the file ended early.
        const ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

std::string SpriteDiskCache::defaultDir() {
    const fs::path base = xdgUserDir("XDG_CACHE_HOME", ".cache");
    return base.empty() ? std::string() : (base / "pawclinic" / "sprites").string();
}

std::uint64_t SpriteDiskCache::hashText(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // `unsigned char` matters: a signed byte above 127 would sign-extend and change the hash, and
    // so the names of files already stored.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string SpriteDiskCache::pathFor(std::uint64_t hash, int w, int h) const {
    char name[64];
    // Hash 0xab at 64x32 gives "00000000000000ab-64x32.px".
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(hash), w, h);
    return (fs::path(dir_) / name).string();
}

SDL_Surface* SpriteDiskCache::load(std::uint64_t hash, int w, int h) const {
    if (dir_.empty() || w <= 0 || h <= 0) return nullptr;
    // One read straight into the surface: a screen-sized sprite is megabytes, and
    // the first frame of a start waits for it.
    const int fd = ::open(pathFor(hash, w, h).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    Header head{};
    SDL_Surface* s = nullptr;
    // Everything in the header must match before a surface is allocated.
    if (readFully(fd, &head, sizeof head) && std::memcmp(head.magic, kMagic, sizeof kMagic) == 0 && head.hash == hash &&
        head.w == std::uint32_t(w) && head.h == std::uint32_t(h)) {
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (s) {
        const std::size_t row = std::size_t(w) * 4;
        bool whole = true;
        // Files hold rows without padding, so a single read works only when the surface has none
        // either; otherwise each row is read to its own pitch offset.
        if (std::size_t(s->pitch) == row) {
            whole = readFully(fd, s->pixels, row * std::size_t(h));
        } else {
            for (int y = 0; y < h && whole; ++y) whole = readFully(fd, static_cast<char*>(s->pixels) + std::ptrdiff_t(y) * s->pitch, row);
        }
        if (!whole) {  // cut short: rasterised again and rewritten
            SDL_FreeSurface(s);
            s = nullptr;
        }
    }
    ::close(fd);
    return s;
}

void SpriteDiskCache::store(std::uint64_t hash, SDL_Surface* sprite) {
    if (dir_.empty() || !sprite || sprite->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // `exchange` lets just one thread prune per `setDir`, before this sprite is written, so the
    // folder can outgrow the budget until a later run prunes it.
    if (!pruned_.exchange(true)) prune();
    const std::string path = pathFor(hash, sprite->w, sprite->h);
    // Written aside and renamed into place, so a reader never sees half a file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" +
                             std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    {
        // The enclosing block closes the stream, flushing its buffer, before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        Header head{};
        std::memcpy(head.magic, kMagic, sizeof kMagic);
        head.hash = hash;
        head.w = std::uint32_t(sprite->w);
        head.h = std::uint32_t(sprite->h);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        for (int y = 0; y < sprite->h; ++y) {
            out.write(static_cast<const char*>(sprite->pixels) + std::ptrdiff_t(y) * sprite->pitch, std::streamsize(sprite->w) * 4);
        }
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
}

// Deletes the files written longest ago; `load` does not refresh a file's write time, so a sprite
// in frequent use ages too.
void SpriteDiskCache::prune() {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        if (!e.is_regular_file(ec)) continue;
        total += e.file_size(ec);
        files.emplace_back(e.last_write_time(ec), e.path());
    }
    if (total <= kBudget) return;
    std::sort(files.begin(), files.end());
    for (const auto& [time, path] : files) {
        // Going down to half the budget leaves room to grow: 130 MiB is cut to 64 MiB or less,
        // while 128 MiB exactly is left alone.
        if (total <= kBudget / 2) break;
        // The size has to be asked before the file goes, and is subtracted only if the removal
        // worked.
        const std::uintmax_t size = fs::file_size(path, ec);
        if (fs::remove(path, ec)) total -= size;
    }
}

}  // namespace paw
