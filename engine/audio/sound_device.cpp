// SPDX-License-Identifier: MIT
#include "engine/audio/sound_device.h"

#include "engine/audio/silent_device.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/platform/window_library.h"

namespace paw {

// Chooses between the silent device and the window library's device, handing either one the
// manifest path.
std::unique_ptr<AudioDevice> makeAudioDevice(const std::string& contentDir, bool headless) {
    const std::string manifest = soundManifestPath(contentDir);
    // Tested before windowLibrary is called, so a headless run does not ask for the window
    // library.
    if (headless) return std::make_unique<SilentDevice>(manifest);
    std::string why;
    if (const WindowLibrary* window = windowLibrary(why)) return window->soundDevice(manifest);
    Log::warning(why + "; the game plays no sound");
    return std::make_unique<SilentDevice>(manifest);
}

}  // namespace paw
