// SPDX-License-Identifier: MIT
#pragma once
// SDL_mixer, loaded when a sound device is first opened instead of with the program:
// headless runs, which open none, never load it nor the libraries it brings with it
// (MIDI synthesis, module players, audio servers), a good part of a run's start-up.
// The program is not linked against it; the functions are looked up by name.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace paw {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_QuerySpec) querySpec = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_ReserveChannels) reserveChannels = nullptr;
    decltype(&::Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_MasterVolume) masterVolume = nullptr;
    decltype(&::Mix_RegisterEffect) registerEffect = nullptr;
    decltype(&::Mix_UnregisterAllEffects) unregisterAllEffects = nullptr;
    decltype(&::Mix_Pause) pause = nullptr;
    decltype(&::Mix_Resume) resume = nullptr;

    /// Plays `chunk` on `channel`, `loops` more times (-1: for ever).
    int playChannel(int channel, Mix_Chunk* chunk, int loops) const { return playChannelTimed(channel, chunk, loops, -1); }

    /// The library, loaded on the first call and kept; null when it cannot be loaded
    /// (or lacks a function), with `why` saying so.
    static const MixerLibrary* load(std::string& why);
};

}  // namespace paw
