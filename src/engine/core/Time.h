#pragma once

#include <cstdint>

namespace hf {

// The frame clock. Scaled values stop when timeScale is 0; unscaled ones never do.
struct Time {
    float deltaTime = 0.0f;         // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f; // real seconds of this frame
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f; // length of one physics step, in scaled seconds
    double time = 0.0;            // scaled seconds since the start of the run
    double unscaledTime = 0.0;
    double fixedTime = 0.0;            // scaled time of the last physics step
    double realtimeSinceStartup = 0.0; // wall-clock seconds in a window, simulated seconds headless
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    // The running engine's clock.
    static Time& Get();
};

} // namespace hf
