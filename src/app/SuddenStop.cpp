/*
 * Catches termination signals with a handler that only stores 1 in a flag, which the program polls
 * between its own steps.
 */
#include "app/SuddenStop.h"

#include <csignal>
#include <initializer_list>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void onTerminationSignal(int) { stopRequested = 1; }
}  // namespace

void installSuddenStopHandlers() {
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) sigaction(signalNumber, &action, nullptr);
}

bool suddenStopRequested() { return stopRequested != 0; }
void setSuddenStopRequested(bool requested) { stopRequested = requested ? 1 : 0; }
