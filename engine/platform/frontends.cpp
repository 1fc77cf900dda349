// SPDX-License-Identifier: MIT
// The frontends as the runner makes them. A headless run shows nothing and needs no SDL:
// the window library is loaded only for its first screenshot.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/frontend.h"
#include "engine/platform/window_library.h"

namespace paw {
namespace {

class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(const FrontendOptions& options) : options_(options) { options_.firstFrame = nullptr; }
    bool pumpEvents(World&) override { return true; }
    bool present(World&) override { return false; }
    bool screenshot(World& world, const std::string& pngPath) override {
        if (!offscreen_ && !unavailable_) {
            std::string why;
            if (const WindowLibrary* window = windowLibrary(why)) offscreen_ = window->offscreenFrontend(options_);
            else Log::warning(why + "; no screenshot can be taken");
            unavailable_ = !offscreen_;
        }
        return offscreen_ && offscreen_->screenshot(world, pngPath);
    }

private:
    FrontendOptions options_;
    std::unique_ptr<Frontend> offscreen_;  // from the window library, made for the first screenshot
    bool unavailable_ = false;             // the window library could not be loaded (said once)
};

}  // namespace

std::unique_ptr<Frontend> makeHeadlessFrontend(const FrontendOptions& options) {
    return std::make_unique<HeadlessFrontend>(options);
}

std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions& options) {
    std::string why;
    const WindowLibrary* window = windowLibrary(why);
    if (!window) {
        std::fprintf(stderr, "error: %s\n", why.c_str());
        return nullptr;
    }
    return window->openWindow(options);
}

}  // namespace paw
