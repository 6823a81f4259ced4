#pragma once

namespace hf {

// While one is alive, SIGINT (Ctrl-C) and SIGTERM do not end the process at once: they
// ask the run to stop, and the frame loop ends it between frames so that what the run
// owes (its report) is still written. A second signal ends the process as usual. SDL is
// told to leave both signals alone, or it would turn them into a quit event that only a
// window ever reads.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, 0 while none has.
    static int received();
    // "SIGINT" or "SIGTERM".
    static const char* Name(int signal);
};

} // namespace hf
