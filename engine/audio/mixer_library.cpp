// SPDX-License-Identifier: MIT
#include "engine/audio/mixer_library.h"

namespace paw {
namespace {

/// The shared object of SDL_mixer 2 on this platform.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Opens the mixer's shared object at run time and fills a table of function pointers from it.
// MixerLibrary::load runs loadOnce through a function-local static, and loadOnce calls find for
// one function after another. They share one string, `why`: while it stays empty the load counts
// as a success.
struct Loaded {
    MixerLibrary library;
    std::string why;  // empty when loaded
};

template <class F>
bool find(void* handle, const char* name, F& out, std::string& why) {
    // F is deduced from the member passed in, so the name string and the member must agree; the
    // compiler cannot check that they do.
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    // Only the first missing function is named; later misses leave the message alone.
    if (!out && why.empty()) why = std::string(kLibraryName) + " has no " + name;
    return out != nullptr;
}

Loaded loadOnce() {
    Loaded l;
    void* handle = SDL_LoadObject(kLibraryName);
    if (!handle) {
        l.why = SDL_GetError();
        return l;
    }
    MixerLibrary& m = l.library;
    // The results are ignored on purpose: a miss is already recorded in `why`, which load() tests.
    find(handle, "Mix_OpenAudio", m.openAudio, l.why);
    find(handle, "Mix_CloseAudio", m.closeAudio, l.why);
    find(handle, "Mix_QuerySpec", m.querySpec, l.why);
    find(handle, "Mix_AllocateChannels", m.allocateChannels, l.why);
    find(handle, "Mix_ReserveChannels", m.reserveChannels, l.why);
    find(handle, "Mix_QuickLoad_RAW", m.quickLoadRaw, l.why);
    find(handle, "Mix_FreeChunk", m.freeChunk, l.why);
    find(handle, "Mix_PlayChannelTimed", m.playChannelTimed, l.why);
    find(handle, "Mix_HaltChannel", m.haltChannel, l.why);
    find(handle, "Mix_Playing", m.playing, l.why);
    find(handle, "Mix_Volume", m.volume, l.why);
    find(handle, "Mix_MasterVolume", m.masterVolume, l.why);
    find(handle, "Mix_RegisterEffect", m.registerEffect, l.why);
    find(handle, "Mix_UnregisterAllEffects", m.unregisterAllEffects, l.why);
    find(handle, "Mix_Pause", m.pause, l.why);
    find(handle, "Mix_Resume", m.resume, l.why);
    return l;  // the handle stays open: chunks and effects live until the process ends
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& why) {
    // A failure is kept as well: later calls report the same reason without trying again.
    static const Loaded loaded = loadOnce();
    why = loaded.why;
    return loaded.why.empty() ? &loaded.library : nullptr;
}

}  // namespace paw
