// SPDX-License-Identifier: MIT
// The SDL frontends: a resizable, high-DPI aware window that letterboxes the design
// space, feeds mouse, touch and keys to the world's input, and draws a frame when
// something on screen changed (or the window system lost its picture); and an
// off-screen one that draws a headless run's screenshots. Built into the window library.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/input/input_system.h"
#include "engine/platform/frontend.h"
#include "engine/platform/sdl_frontend.h"
#include "engine/render/design_view.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_libraries.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/services/device.h"

namespace paw {
namespace {

/// With no display to talk to, SDL's dummy video driver keeps SDL calls harmless.
void preferDummyVideoWithoutDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wl || !*wl)) setenv("SDL_VIDEODRIVER", "dummy", 0);
}

/// True when the machine shows no graphics device to draw with (no render node):
/// an OpenGL renderer there is the software rasteriser of the GL library, which
/// costs about 65 MB of code and buffers and draws no faster than SDL's own
/// software renderer. Asking for a render driver by name overrides this.
bool noGraphicsDevice() {
#ifdef __linux__
    if (const char* asked = std::getenv("SDL_RENDER_DRIVER"); asked && *asked) return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

/// A headless run's screenshots: nothing is shown, pictures are drawn off screen.
class OffscreenFrontend : public Frontend {
public:
    explicit OffscreenFrontend(const FrontendOptions& options) : resources_(options.contentDir) {
        preferDummyVideoWithoutDisplay();
        resources_.setSpriteCacheDir(SpriteDiskCache::defaultDir());
    }
    bool pumpEvents(World&) override { return true; }
    bool present(World&) override { return false; }
    bool screenshot(World& world, const std::string& pngPath) override {
        if (!offscreen_) offscreen_ = std::make_unique<OffscreenRenderer>(resources_);
        return offscreen_->savePng(world, pngPath);
    }

private:
    RenderResources resources_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
};

class WindowFrontend : public Frontend {
public:
    explicit WindowFrontend(const FrontendOptions& options)
        : resources_(options.contentDir), options_(options), prefs_(options.prefs), desktop_(options.prefsPath) {
        desktop_.load();  // the runner has read and reported it; this copy only saves
        resources_.setSpriteCacheDir(SpriteDiskCache::defaultDir());
        // A language picked in the game is kept with the window's other choices.
        i18n::setChoiceKeeper([this](const std::string& code) {
            prefs_.language = code;
            keepPrefs();
        });
    }

    ~WindowFrontend() override {
        i18n::setChoiceKeeper(nullptr);
        offscreen_.reset();
        drawer_.reset();
        Device::setUrlOpener(nullptr);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
        if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open() {
        // SDL would otherwise turn each touch into a mouse event too (and back), and
        // the same press would arrive twice under two pointer ids.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // While video starts: the first frame's sprites, the text library and
        // fontconfig (loading them takes longer than the first frame's text would
        // wait once the window is open).
        if (options_.firstFrame) requestFirstFrameSprites(*options_.firstFrame);
        resources_.lookUpFontsAhead();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "error: video could not start: %s\n", SDL_GetError());
            return false;
        }
        videoReady_ = true;
        const bool software = noGraphicsDevice();
        // A software renderer shows its frame through the window system's shared
        // memory, not through an OpenGL texture (which would load GL after all).
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // With no display SDL falls back to drivers that draw nowhere; a player would
        // see nothing while the game runs. Unless asked for by name, say so and stop.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (invisible && !(asked && *asked)) {
            std::fprintf(stderr, "error: no display to open a window on (DISPLAY is not set); use --headless\n");
            return false;
        }
        // A window a person looks at opens links in the browser: SDL hands the address
        // to the desktop's opener as one argument of an exec, never through a shell.
        if (!invisible) Device::setUrlOpener(openWithDesktop);
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Paw Clinic", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                                   options_.windowHeight, flags);
        if (!window_) {
            std::fprintf(stderr, "error: the window could not be opened: %s\n", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 180);
        // A graphics device shows frames at the display's refresh; the software
        // renderer has no refresh to wait for and the runner sleeps instead.
        if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            std::fprintf(stderr, "error: no renderer for the window: %s\n", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        const bool hardware = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        Log::debug(std::string("render: ") + (hardware ? "hardware" : "software") + " renderer (" +
                   (info.name ? info.name : "?") + ")");
        softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // SDL's software renderer may report vsync, but showing its frame does not wait.
        vsync_ = hardware && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        drawer_ = std::make_unique<WorldRenderer>(renderer_, resources_);
        return true;
    }

    // The first frame's sprites are read from the disk cache or rasterised on the
    // workers while video starts, with a look at the world from a throwaway software
    // renderer (which needs no video) at the size the window will open with. A full
    // screen's size is not known before video starts: there the frame asks as usual.
    void requestFirstFrameSprites(World& world) {
        if (options_.fullscreen) return;
        SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* software = scratch ? SDL_CreateSoftwareRenderer(scratch) : nullptr;
        if (software) {
            WorldRenderer look(software, resources_);
            firstFrameSprites_ = look.requestSprites(world, options_.windowWidth, options_.windowHeight);
        }
        if (software) SDL_DestroyRenderer(software);
        if (scratch) SDL_FreeSurface(scratch);
    }

    // What the first frame does not need waits until it is on screen: the gamepads
    // (optional: without the subsystem the game simply sees none, and those plugged
    // in arrive as added devices) and the window's icon.
    void afterFirstFrame() {
        lateStartDone_ = true;
        for (const auto& [file, size] : std::exchange(firstFrameSprites_, {})) resources_.dropSvgRequest(file, size.first, size.second);
        padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        setWindowIcon();
    }

    // The window's icon is the game's own, drawn from its SVG; without it the window
    // simply keeps the desktop's default icon.
    void setWindowIcon() {
        const std::string file = options_.contentDir + "/art/icon/pawclinic.svg";
        std::string why;
        const ImageLibrary* image = ImageLibrary::load(why);
        SDL_RWops* in = image ? SDL_RWFromFile(file.c_str(), "rb") : nullptr;
        if (!in) return;
        if (SDL_Surface* icon = image->loadSizedSvg(in, 128, 128)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        SDL_RWclose(in);
    }

    bool pumpEvents(World& world) override {
        if (firstFrameShown_ && !lateStartDone_) afterFirstFrame();
        InputSystem& input = world.service<InputSystem>();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: open_ = false; break;
                case SDL_WINDOWEVENT: onWindowEvent(e.window); break;
                case SDL_APP_WILLENTERBACKGROUND: background_ = true; break;
                case SDL_APP_DIDENTERFOREGROUND:
                    background_ = false;
                    redraw_ = true;
                    break;
                case SDL_KEYDOWN: onKey(e.key, input); break;
                case SDL_CONTROLLERDEVICEADDED:
                    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
                    break;
                case SDL_CONTROLLERBUTTONDOWN: input.gamepad().buttonDown(e.cbutton.button); break;
                case SDL_CONTROLLERBUTTONUP: input.gamepad().buttonUp(e.cbutton.button); break;
                case SDL_CONTROLLERAXISMOTION: input.gamepad().axisMoved(e.caxis.axis, e.caxis.value); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.pointerDown(0, mouseToDesign(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.pointerUp(0, mouseToDesign(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) input.pointerMove(0, mouseToDesign(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN: input.pointerDown(1 + fingerSlot(e.tfinger.fingerId, true), touchToDesign(e.tfinger)); break;
                case SDL_FINGERMOTION:
                    if (int slot = fingerSlot(e.tfinger.fingerId, false); slot >= 0) input.pointerMove(1 + slot, touchToDesign(e.tfinger));
                    break;
                case SDL_FINGERUP:
                    if (int slot = fingerSlot(e.tfinger.fingerId, false); slot >= 0) {
                        input.pointerUp(1 + slot, touchToDesign(e.tfinger));
                        fingers_[std::size_t(slot)] = kFreeSlot;
                    }
                    break;
                default: break;
            }
        }
        return open_;
    }

    bool present(World& world) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w <= 0 || h <= 0) return false;  // minimised
        // The window keeps its last frame: one in which nothing changed is not drawn
        // again, unless the window system has lost it (uncovered, resized).
        if (!drawer_->needsDrawing(world, w, h) && !redraw_) return false;
        const bool whole = redraw_;
        redraw_ = false;
        if (softwareWindow_) {
            // A software renderer draws into the window's surface (asked for again
            // each frame: a resize replaces it), which keeps its pixels: only what
            // changed is drawn again and sent to the window system.
            drawer_->setOutputSurface(SDL_GetWindowSurface(window_));
            drawer_->drawChanges(world, w, h, whole, changed_);
            if (changed_.empty()) return false;
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(window_, changed_.data(), int(changed_.size()));
            firstFrameShown_ = true;
            return true;
        }
        drawer_->draw(world, w, h);
        SDL_RenderPresent(renderer_);
        firstFrameShown_ = true;
        return true;
    }

    bool foreground() const override { return !minimised_ && !unfocused_ && !background_; }

    void waitForEvents(double seconds) override { SDL_WaitEventTimeout(nullptr, int(seconds * 1000)); }

    bool pacedByDisplay() const override { return vsync_; }

    bool screenshot(World& world, const std::string& pngPath) override {
        if (!offscreen_) offscreen_ = std::make_unique<OffscreenRenderer>(resources_);
        return offscreen_->savePng(world, pngPath);
    }

private:
    static constexpr SDL_FingerID kFreeSlot = -1;
    RenderResources resources_;  // first: outlives every renderer below
    FrontendOptions options_;
    bool videoReady_ = false;
    bool softwareWindow_ = false;  // the renderer draws into the window's surface
    bool open_ = true;
    bool vsync_ = false;       // presenting waits for the display's refresh
    bool redraw_ = true;       // the window's picture was lost: draw even if nothing changed
    bool minimised_ = false, unfocused_ = false, background_ = false;
    DesktopPrefs prefs_;       // the player's window and sound choices, saved when changed
    DesktopSettings desktop_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<WorldRenderer> drawer_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
    std::vector<SDL_FingerID> fingers_;  // slot -> finger, so pointer ids stay small
    std::vector<SDL_Rect> changed_;      // what the last frame drew again

    void onWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                redraw_ = true;
                break;
            // Only a focus that was had and lost sends the game to the background: a
            // window system that never hands out focus leaves the game running.
            case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: redraw_ = true; break;
            default: break;
        }
    }
    bool padsReady_ = false;
    bool firstFrameShown_ = false;  // a frame is on screen
    bool lateStartDone_ = false;    // and what waited for it has started
    std::vector<WorldRenderer::SpriteRequest> firstFrameSprites_;  // asked for before the window opened
    std::vector<SDL_GameController*> pads_;
    // The gamepad's numbering is SDL's, so controller events pass straight to its mapping.
    static_assert(Gamepad::kA == int(SDL_CONTROLLER_BUTTON_A) && Gamepad::kB == int(SDL_CONTROLLER_BUTTON_B) &&
                  Gamepad::kLeftShoulder == int(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) &&
                  Gamepad::kRightShoulder == int(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) &&
                  Gamepad::kDpadUp == int(SDL_CONTROLLER_BUTTON_DPAD_UP) && Gamepad::kDpadDown == int(SDL_CONTROLLER_BUTTON_DPAD_DOWN) &&
                  Gamepad::kDpadLeft == int(SDL_CONTROLLER_BUTTON_DPAD_LEFT) &&
                  Gamepad::kDpadRight == int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) && Gamepad::kLeftX == int(SDL_CONTROLLER_AXIS_LEFTX) &&
                  Gamepad::kLeftY == int(SDL_CONTROLLER_AXIS_LEFTY));

    void onKey(const SDL_KeyboardEvent& k, InputSystem& input) {
        // A held arrow keeps moving the hand (or the focus); any other held key acts once.
        const SDL_Keycode sym = k.keysym.sym;
        const bool arrow = sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN;
        if (k.repeat && !arrow) return;
        const SDL_Scancode sc = k.keysym.scancode;
        if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
            input.keyDown(InputSystem::kBackKey);
        } else if (const int code = focusKey(k.keysym); code != 0) {
            input.keyDown(code);
        } else if (sc == SDL_SCANCODE_F11) {
            const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            prefs_.fullscreen = !full;
            keepPrefs();
        } else if (k.keysym.sym == SDLK_m) {
            prefs_.muted = !prefs_.muted;
            if (AudioDevice* d = AudioDevice::current()) d->setMuted(prefs_.muted);
            Log::debug(prefs_.muted ? "sound muted" : "sound on");
            keepPrefs();
        } else if (const int step = volumeStep(k.keysym); step != 0) {
            prefs_.volume = std::clamp(prefs_.volume + step, 0, 100);
            if (AudioDevice* d = AudioDevice::current()) d->setMasterVolume(float(prefs_.volume) / 100.0f);
            Log::debug("sound volume " + std::to_string(prefs_.volume) + "%");
            keepPrefs();
        }
    }

    // Tab, the arrows, Enter and space move and press the focus; digits type on keypads.
    static int focusKey(const SDL_Keysym& key) {
        switch (key.sym) {
            case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? InputSystem::kShiftTab : InputSystem::kTab;
            case SDLK_LEFT: return InputSystem::kLeft;
            case SDLK_RIGHT: return InputSystem::kRight;
            case SDLK_UP: return InputSystem::kUp;
            case SDLK_DOWN: return InputSystem::kDown;
            case SDLK_RETURN: case SDLK_KP_ENTER: return InputSystem::kEnter;
            case SDLK_SPACE: return InputSystem::kSpace;
            default: break;
        }
        if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return '0' + (key.sym - SDLK_0);
        if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return '1' + (key.sym - SDLK_KP_1);
        if (key.sym == SDLK_KP_0) return '0';
        return 0;
    }

    // "-" softer, "+" (or "=", the same key unshifted) louder, on the main keys or the keypad.
    static int volumeStep(const SDL_Keysym& key) {
        switch (key.sym) {
            case SDLK_MINUS: case SDLK_KP_MINUS: return -10;
            case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return 10;
            default: return 0;
        }
    }

    void keepPrefs() {
        if (desktop_.path().empty()) return;
        if (!desktop_.save(prefs_)) Log::warning("window, sound and language settings not kept: " + desktop_.error());
    }

    int fingerSlot(SDL_FingerID id, bool allocate) {
        for (std::size_t i = 0; i < fingers_.size(); ++i) {
            if (fingers_[i] == id) return int(i);
        }
        if (!allocate) return -1;
        for (std::size_t i = 0; i < fingers_.size(); ++i) {
            if (fingers_[i] == kFreeSlot) {
                fingers_[i] = id;
                return int(i);
            }
        }
        fingers_.push_back(id);
        return int(fingers_.size() - 1);
    }

    Vec2 mouseToDesign(float x, float y) const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &dw, &dh);
        return windowToDesign({x, y}, {float(ww), float(wh)}, {float(dw), float(dh)});
    }

    Vec2 touchToDesign(const SDL_TouchFingerEvent& t) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        return mouseToDesign(t.x * float(ww), t.y * float(wh));
    }
};

}  // namespace

std::unique_ptr<Frontend> makeOffscreenFrontend(const FrontendOptions& options) {
    return std::make_unique<OffscreenFrontend>(options);
}

bool openWithDesktop(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

std::unique_ptr<Frontend> makeSdlWindowFrontend(const FrontendOptions& options) {
    auto f = std::make_unique<WindowFrontend>(options);
    if (!f->open()) return nullptr;
    return f;
}

}  // namespace paw
