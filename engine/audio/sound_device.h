// SPDX-License-Identifier: MIT
#pragma once
// The sound device a run gets.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"

namespace paw {

/// A window's device is SDL_mixer (mixer_device.h, in the window library) playing clips
/// synthesised from the sound manifest (rendered meanwhile, opened after the first frame
/// is shown); with no sound device it falls back to SDL's dummy driver (and says so in
/// the log), so a silent machine runs the same code. Headless runs get the silent device
/// (silent_device.h): no audio and no SDL at all, clips rendered on demand. When the
/// window library cannot be loaded the game says why and plays silently.
std::unique_ptr<AudioDevice> makeAudioDevice(const std::string& contentDir, bool headless);

}  // namespace paw
