#pragma once
// What the runner needs from a frontend: events in, a frame out, screenshots.
// The windowed frontend opens an SDL window; the headless one draws the same
// pictures into an off-screen surface when a screenshot is asked for.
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
};

class Frontend {
public:
    virtual ~Frontend() = default;
    /// Moves pending window and device events into the world's input queue.
    /// Returns false once the player has closed the window.
    virtual bool pumpEvents(World& world) = 0;
    /// Draws the world (the windowed frontend shows it; headless does nothing).
    virtual void present(World& world) = 0;
    /// Draws the world at design resolution (1920x1080) into a PNG file.
    virtual bool screenshot(World& world, const std::string& pngPath) = 0;
};

std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions& options);

/// Opens an address with the desktop's opener (SDL_OpenURL: a fork and an exec of the
/// opener with the address as its one argument, never a shell). False when it failed.
/// The window frontend installs it as Device's opener.
bool openWithDesktop(const std::string& address);
std::unique_ptr<Frontend> makeHeadlessFrontend(const FrontendOptions& options);

}  // namespace paw
