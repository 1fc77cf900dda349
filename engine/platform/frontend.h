// SPDX-License-Identifier: MIT
#pragma once
// What the runner needs from a frontend: events in, a frame out, screenshots.
// The windowed frontend opens an SDL window; the headless one draws the same
// pictures into an off-screen surface when a screenshot is asked for. Both come
// from the window library (window_library.h), which a headless run loads only for
// its first screenshot.
#include <memory>
#include <string>

#include "engine/platform/desktop_settings.h"

namespace paw {

class World;

struct FrontendOptions {
    std::string contentDir;   // art manifest and fonts are found from here
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    /// The window and sound choices and where they are kept (the windowed frontend saves
    /// them when the player changes them with a key); empty path: not kept.
    DesktopPrefs prefs;
    std::string prefsPath;
    /// The world whose first frame the window shows (its scene loaded): the sprites of
    /// that frame start loading before the window opens. Optional.
    World* firstFrame = nullptr;
};

class Frontend {
public:
    virtual ~Frontend() = default;
    /// Moves pending window and device events into the world's input queue.
    /// Returns false once the player has closed the window.
    virtual bool pumpEvents(World& world) = 0;
    /// Draws the world and shows it (headless does nothing). False when no frame was
    /// drawn: headless, minimised, or nothing on screen changed since the last one.
    virtual bool present(World& world) = 0;
    /// False while the game is in the background (its window minimised or without
    /// the focus): the runner then holds the game's clock and sound.
    virtual bool foreground() const { return true; }
    /// Sleeps until the next window event or for `seconds` (no window: returns at once).
    virtual void waitForEvents(double seconds) { (void)seconds; }
    /// True when showing a frame waits for the display's refresh (vsync), which then
    /// paces the frames.
    virtual bool pacedByDisplay() const { return false; }
    /// Draws the world at design resolution (1920x1080) into a PNG file.
    virtual bool screenshot(World& world, const std::string& pngPath) = 0;
};

std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions& options);

/// Opens an address with the desktop's opener (SDL_OpenURL: a fork and an exec of the
/// opener with the address as its one argument, never a shell). False when it failed.
/// The window frontend installs it as Device's opener (in the window library).
bool openWithDesktop(const std::string& address);
std::unique_ptr<Frontend> makeHeadlessFrontend(const FrontendOptions& options);

}  // namespace paw
