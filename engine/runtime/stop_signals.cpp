#include "engine/runtime/stop_signals.h"

#include <csignal>

namespace paw {

namespace {
volatile std::sig_atomic_t gOwnFlag = 0;
volatile std::sig_atomic_t* gStopSignal = &gOwnFlag;

extern "C" void onStopSignal(int signal) { *gStopSignal = signal; }
}  // namespace

void useStopFlag(volatile std::sig_atomic_t* flag) {
    if (flag) gStopSignal = flag;
}

void installStopSignals() {
    if (*gStopSignal != 0) return;  // one was caught already: the next one takes the default, kill
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second signal takes the default action: kill
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignal() { return *gStopSignal; }

const char* stopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "signal"; }

}  // namespace paw
