// SPDX-License-Identifier: MIT
#include "engine/runtime/stop_signals.h"

#include <csignal>

#include "engine/runtime/stop_handler.h"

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
    installStopHandler(onStopSignal);
}

int stopSignal() { return *gStopSignal; }

const char* stopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "signal"; }

}  // namespace paw
