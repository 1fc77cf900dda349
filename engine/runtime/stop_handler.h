// SPDX-License-Identifier: MIT
#pragma once
// Header only, so the launcher (which links nothing of the engine) and the engine put the
// same handler in place: SIGTERM and SIGINT call `handler` once; a second one kills.
#include <csignal>

namespace paw {

inline void installStopHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second signal takes the default action: kill
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace paw
