// SPDX-License-Identifier: MIT
#pragma once
// Textures a renderer keeps between frames (sprites at the size they are drawn,
// shapes, text lines, turned copies), by key, within a byte budget. Entries not
// used for the longest are destroyed first once the budget is passed, and never
// one the current frame has used, so a frame always finds what it just made.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace paw {

class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        bool opaque = false;  // made from a surface whose every pixel is opaque
        SDL_Rect core{};      // a rectangle of it whose every pixel is opaque (opaque_core.h)
        std::uint64_t id = 0;  // new for every texture the cache keeps: names its pixels
    };

    /// `renderer` is not owned and must outlive the cache.
    TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The entry for `key`, marked as used this frame; null when absent.
    Entry* find(const std::string& key);
    /// Marks an entry found earlier used this frame, as find does (entries stay where
    /// they are until an endFrame that evicts).
    void use(Entry& e) { markUsed(e); }
    /// The entry for `key` without marking it used; null when absent.
    Entry* peek(const std::string& key) {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    /// True when `key` is kept (without marking it used).
    bool contains(const std::string& key) const { return entries_.count(key) != 0; }
    /// Makes a blending, linearly scaled texture of `surface` (which is freed) and
    /// keeps it under `key`; null if the surface is null or SDL fails.
    Entry* add(const std::string& key, SDL_Surface* surface);
    /// The same, leaving `surface` to the caller.
    Entry* addCopy(const std::string& key, SDL_Surface* surface);
    /// Keeps a texture made elsewhere on the same renderer (the cache destroys it).
    Entry* adopt(const std::string& key, SDL_Texture* texture, int w, int h);

    /// Ends a frame: evicts down to three quarters of the budget when it is
    /// exceeded. Returns true when anything was evicted.
    bool endFrame();

    void setBudget(std::size_t bytes) { budget_ = bytes; }
    /// Bytes of the entries the last ended frame used.
    std::size_t lastFrameBytes() const { return lastFrameBytes_; }
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }
    std::uint64_t frame() const { return frame_; }

private:
    /// Marks `e` used this frame, counting its bytes the first time (no walk at the frame's end).
    void markUsed(Entry& e) {
        if (e.lastUsed != frame_) frameBytes_ += e.bytes;
        e.lastUsed = frame_;
    }

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t lastFrameBytes_ = 0;
    std::size_t frameBytes_ = 0;  // of the entries used so far this frame, kept as they are used
    std::uint64_t frame_ = 1;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace paw
