// SPDX-License-Identifier: MIT
// The window library's table, made of the functions that need SDL.
#include "engine/audio/mixer_device.h"
#include "engine/platform/frontend.h"
#include "engine/platform/sdl_frontend.h"
#include "engine/platform/window_library.h"
#include "engine/render/svg_art.h"

namespace paw {

const WindowLibrary& linkedWindowLibrary() {
    static const WindowLibrary table{
        &makeSdlWindowFrontend,
        &makeOffscreenFrontend,
        [](const std::string& manifestFile) -> std::unique_ptr<AudioDevice> {
            return std::make_unique<MixerDevice>(manifestFile);
        },
        &checkSvgFile,
    };
    return table;
}

}  // namespace paw
