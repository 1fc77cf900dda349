// SPDX-License-Identifier: MIT
#pragma once
// The frontends on SDL, in the window library (window_library.h): the game reaches them
// through makeWindowFrontend and a headless frontend's screenshots.
#include <memory>

#include "engine/platform/frontend.h"

namespace paw {

/// Opens the window; null (having said why on stderr) when video cannot start.
std::unique_ptr<Frontend> makeSdlWindowFrontend(const FrontendOptions& options);
/// Shows nothing and draws screenshots off screen.
std::unique_ptr<Frontend> makeOffscreenFrontend(const FrontendOptions& options);

}  // namespace paw
