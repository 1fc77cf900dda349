// SPDX-License-Identifier: MIT
#pragma once
// Rasterised SVG sprites kept on disk between runs, so a start does not rasterise
// again what an earlier run already did (a screen's art takes about 100 ms). Each
// file holds one sprite at one size, named by a hash of the SVG's text and the
// size: an edited SVG gets new files, and its old ones are pruned with the oldest
// once the folder grows past its budget. A file that is unreadable, short or of
// another size is ignored (and written again); failing to write only costs speed.
#include <atomic>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace paw {

class SpriteDiskCache {
public:
    /// Caching in `dir` (created when first written); an empty dir caches nothing.
    explicit SpriteDiskCache(std::string dir = {}) : dir_(std::move(dir)) {}
    /// Caches in `dir` from now on (not while another thread loads or stores).
    void setDir(std::string dir) {
        dir_ = std::move(dir);
        pruned_ = false;
    }

    /// $XDG_CACHE_HOME/pawclinic/sprites, else ~/.cache/pawclinic/sprites; empty
    /// when neither variable is set.
    static std::string defaultDir();
    /// A hash of an SVG's text, naming its files.
    static std::uint64_t hashText(const std::string& text);

    /// The sprite of SVG text `hash` at w x h (ARGB8888, owned by the caller); null when absent or unusable.
    SDL_Surface* load(std::uint64_t hash, int w, int h) const;
    /// Writes the sprite (ARGB8888) for later runs; quietly does nothing on failure.
    /// Several threads may load and store at once (each a different sprite or size).
    void store(std::uint64_t hash, SDL_Surface* sprite);

    const std::string& dir() const { return dir_; }
    std::string pathFor(std::uint64_t hash, int w, int h) const;

private:
    std::string dir_;
    std::atomic<bool> pruned_{false};
    void prune();
};

}  // namespace paw
