#pragma once

#include "engine/ui/ScreenRect.h"

#include <functional>
#include <imgui.h>
#include <vector>

namespace hf {

class Canvas;
class Image;
class SceneObject;
class Sprite;
class Text;
struct UiContext;

// Draws canvases into a Dear ImGui draw list: images as coloured or textured polygons
// (with their fill), texts with the ImGui font at the element's pixel size.
class UiPainter {
public:
    using TextureResolver = std::function<ImTextureID(const Sprite&)>;

    // Fonts for regular and bold runs; null uses the context's default font, and bold
    // runs without a bold font are drawn twice, a pixel apart.
    void SetFonts(ImFont* regular, ImFont* bold) {
        m_Regular = regular;
        m_Bold = bold;
    }
    // Turns a sprite into a texture to draw; without one, images draw as flat colour.
    void SetTextureResolver(TextureResolver resolver) { m_Resolve = std::move(resolver); }

    void Paint(const std::vector<Canvas*>& canvases, ImDrawList& drawList) const;

    // The outline of an image's visible part, as a convex fan (radial fills start at
    // the rectangle's centre). Exposed for tests.
    static std::vector<Vector2> FillPolygon(const Image& image, const ScreenRect& rect);

private:
    void PaintObject(SceneObject& object, const UiContext& context, ImDrawList& drawList) const;
    void PaintImage(const Image& image, const ScreenRect& rect, float alpha, ImDrawList& drawList) const;
    void PaintText(const Text& text, const ScreenRect& rect, float pixelScale, float alpha,
                   ImDrawList& drawList) const;
    ImFont* RegularFont() const;

    ImFont* m_Regular = nullptr;
    ImFont* m_Bold = nullptr;
    TextureResolver m_Resolve;
};

} // namespace hf
