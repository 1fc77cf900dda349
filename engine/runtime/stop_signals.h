#pragma once
// SIGTERM and SIGINT end the frame loop at the next frame, so the run closes the way a closed
// window does: store written and closed, trace flushed, exit status 128 + the signal. The
// handlers are installed first thing in main, before content or SDL (which then leaves them
// alone), so a signal that arrives while the game is still starting is kept and honoured as
// soon as the loop would begin. A second signal kills at once.
namespace paw {

/// Installs the handlers; a signal already caught stays caught.
void installStopSignals();
/// The signal caught so far (SIGTERM or SIGINT), or 0.
int stopSignal();
/// "SIGTERM", "SIGINT" or "signal".
const char* stopSignalName(int signal);

}  // namespace paw
