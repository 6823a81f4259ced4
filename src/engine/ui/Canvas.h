#pragma once

#include "engine/scene/Component.h"

namespace hf {

// A screen-space overlay that draws the UI elements below it. Its enabled flag shows
// or hides them; higher sorting orders draw on top and receive the pointer first.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    void Reflect(FieldVisitor& v) override { v.Field("sortingOrder", sortingOrder, {-32768, 32767}); }

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // Pixels per canvas unit: the scaler's factor, or 1 without one.
    float scaleFactor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// How a canvas maps its units to pixels. With ScaleWithScreenSize the layout is made for
// the reference resolution and scaled by a blend, in log space, of the width and height
// ratios (match 0: width only, 1: height only), so it holds from small windows to 4K and
// on portrait phones.
class CanvasScaler : public Component {
public:
    enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f; // for ConstantPixelSize
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;

    void Reflect(FieldVisitor& v) override {
        v.Field("uiScaleMode", uiScaleMode);
        v.Field("scaleFactor", scaleFactor, {0.01, 100});
        v.Field("referenceResolution", referenceResolution, {1, 16384});
        v.Field("matchWidthOrHeight", matchWidthOrHeight, k_FractionRange);
    }

    float ComputeScaleFactor() const;
};

} // namespace hf

HF_ENUM_NAMES(hf::CanvasScaler::ScaleMode, {0, "ConstantPixelSize"}, {1, "ScaleWithScreenSize"});
