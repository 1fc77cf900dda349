// SPDX-License-Identifier: MIT
#pragma once
// Everything that needs SDL — the window, the drawing code and its caches, screenshots,
// the sound device and the SVG rasteriser — is built into a library of its own,
// libpawclinic-window.so, which the game's library loads only when one of them is first
// asked for. A headless run that takes no screenshot so maps no SDL library at all (SDL
// brings some fifty libraries, whose loading and relocation cost more than the rest of
// such a start). Programs that link everything in one binary (tests, benchmarks) get the
// same table straight from the linked functions.
#include <memory>
#include <string>

namespace paw {

class AudioDevice;
class Frontend;
struct FrontendOptions;

/// The window library's functions. The library hands them out only to a game library of
/// its own version and table layout (bump the layout number with any change to the table).
struct WindowLibrary {
    /// Opens the game's window; null (having said why on stderr) when video fails.
    std::unique_ptr<Frontend> (*openWindow)(const FrontendOptions& options);
    /// Draws pictures off screen for a headless run's screenshots.
    std::unique_ptr<Frontend> (*offscreenFrontend)(const FrontendOptions& options);
    /// The sound device of a window, its bank read from the sound manifest `manifestFile`.
    std::unique_ptr<AudioDevice> (*soundDevice)(const std::string& manifestFile);
    /// Rasterises the SVG file at `path`: empty when it draws, else what is wrong with it.
    std::string (*checkSvgFile)(const std::string& path);
};

inline constexpr const char* kWindowLibraryVersion = PAW_VERSION "/layout 1";

/// The file name of the window library, found beside the game's library.
inline constexpr const char* kWindowLibraryFile = "libpawclinic-window.so";

/// The window library's functions, loaded on the first call (from any thread; later calls
/// return the same). Null when it cannot be loaded: `why` then names the file and the reason.
const WindowLibrary* windowLibrary(std::string& why);

/// The table of the functions themselves, in the program that links them (the window
/// library returns it from its entry point).
const WindowLibrary& linkedWindowLibrary();

}  // namespace paw
