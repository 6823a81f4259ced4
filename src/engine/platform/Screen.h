#pragma once

namespace hf {

// The drawable area in pixels. A window sets it; headless runs keep a virtual
// 1280 x 720 so cameras, rays and UI layout work without one.
class Screen {
public:
    static int width();
    static int height();
    // Dots per inch of the display (96 when unknown or headless).
    static float dpi();
    static void Set(int width, int height, float dpi = 96.0f);
};

} // namespace hf
