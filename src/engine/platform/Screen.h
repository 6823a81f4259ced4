#pragma once

namespace hf {

// Whether the display may dim and sleep while the game runs.
enum class SleepTimeout { SystemSetting, NeverSleep };

// The drawable area in pixels. A window sets it; headless runs keep a virtual
// 1280 x 720 so cameras, rays and UI layout work without one.
class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the display (96 when unknown or headless).
    static float dpi();
    static void Set(int width, int height, float dpi = 96.0f);

    // The window applies it on its next event poll; headless it is only kept.
    static SleepTimeout sleepTimeout();
    static void SetSleepTimeout(SleepTimeout timeout);
};

} // namespace hf
