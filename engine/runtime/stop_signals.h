// SPDX-License-Identifier: MIT
#pragma once
// SIGTERM and SIGINT end the frame loop at the next frame, so the run closes the way a closed
// window does: store written and closed, trace flushed, exit status 128 + the signal. The
// handlers are installed first thing in main, before content or SDL (which then leaves them
// alone), so a signal that arrives while the game is still starting is kept and honoured as
// soon as the loop would begin. A second signal kills at once.
#include <csignal>

namespace paw {

/// Keeps the caught signal in `flag` (the launcher's, which its own handlers wrote to
/// while the game was being loaded) instead of a flag of the engine's.
void useStopFlag(volatile std::sig_atomic_t* flag);
/// Installs the handlers; a signal already caught stays caught, and then a second one kills.
void installStopSignals();
/// The signal caught so far (SIGTERM or SIGINT), or 0.
int stopSignal();
/// "SIGTERM", "SIGINT" or "signal".
const char* stopSignalName(int signal);

}  // namespace paw
