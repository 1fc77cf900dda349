// SPDX-License-Identifier: MIT
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/opaque_core.h"

namespace paw {

// Keeps textures by key and accounts for their bytes, both in total and for the running frame.
// Surfaces come in through add or addCopy, which build a texture and pass it to adopt; adopt
// stores it and owns it from then on. Each use stamps the entry with the frame number, and
// endFrame advances that number and evicts by the oldest stamp. endFrame has to be called once per
// frame, or nothing ages and the budget is not applied.
TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

TextureCache::Entry* TextureCache::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    markUsed(it->second);
    return &it->second;
}

TextureCache::Entry* TextureCache::add(const std::string& key, SDL_Surface* surface) {
    Entry* e = addCopy(key, surface);
    // The surface is freed even when no texture could be made, so the caller must not touch it
    // after this call.
    if (surface) SDL_FreeSurface(surface);
    return e;
}

TextureCache::Entry* TextureCache::addCopy(const std::string& key, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const SDL_Rect core = opaqueCore(surface);
    Entry* e = adopt(key, texture, w, h);
    if (e) {
        e->core = core;
        e->opaque = core.w == w && core.h == h;
    }
    return e;
}

TextureCache::Entry* TextureCache::adopt(const std::string& key, SDL_Texture* texture, int w, int h) {
    if (!texture) return nullptr;
    Entry e{texture, w, h, std::size_t(w) * std::size_t(h) * 4, 0};
    e.id = nextId_++;
    auto [it, added] = entries_.try_emplace(key, e);
    // The key was taken: the old texture leaves the totals before it is destroyed. If 400 bytes
    // used this frame are replaced by 900, the frame's count drops by 400 and markUsed adds 900,
    // as the new entry's stamp is still 0.
    if (!added) {
        bytes_ -= it->second.bytes;
        if (it->second.lastUsed == frame_) frameBytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        it->second = e;
    }
    bytes_ += e.bytes;
    markUsed(it->second);
    return &it->second;
}

bool TextureCache::endFrame() {
    const std::uint64_t current = frame_++;
    lastFrameBytes_ = frameBytes_;
    frameBytes_ = 0;
    if (bytes_ <= budget_) return false;
    std::vector<std::pair<std::uint64_t, const std::string*>> byAge;
    for (auto& [key, e] : entries_) {
        // Entries used in the frame just ended carry the stamp `current` and are left out, so the
        // cache can stay over budget when they alone exceed it.
        if (e.lastUsed < current) byAge.emplace_back(e.lastUsed, &key);
    }
    std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
    bool evicted = false;
    for (auto& [age, key] : byAge) {
        if (bytes_ <= budget_ / 4 * 3) break;
        auto it = entries_.find(*key);
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);  // `key` points into the erased node: not used after this
        evicted = true;
    }
    return evicted;
}

}  // namespace paw
