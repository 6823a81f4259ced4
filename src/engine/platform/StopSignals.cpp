#include "engine/platform/StopSignals.h"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <iterator>

namespace hf {
namespace {

// Written by the handler, so it must be lock-free to be safe there.
std::atomic<int> s_Received{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int k_Signals[] = {SIGINT, SIGTERM};
struct sigaction s_Previous[std::size(k_Signals)];

extern "C" void NoteStopSignal(int signal) {
    s_Received.store(signal, std::memory_order_relaxed);
}

} // namespace

StopSignals::StopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s_Received.store(0);
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // The handler runs once; a second signal finds the default action and ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (size_t i = 0; i < std::size(k_Signals); ++i)
        sigaction(k_Signals[i], &action, &s_Previous[i]);
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(k_Signals); ++i)
        sigaction(k_Signals[i], &s_Previous[i], nullptr);
}

int StopSignals::received() {
    return s_Received.load(std::memory_order_relaxed);
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "a signal";
    }
}

} // namespace hf
