/*
 * Turns UI objects into Dear ImGui geometry. Paint walks each canvas with WalkUi, which supplies
 * the alpha and clip gathered from the objects above; PaintObject applies the clip and passes
 * images and texts to their own methods. Positions are worked out in screen pixels with y pointing
 * up, and ToDrawList flips them just before they reach the draw list. FillPolygon's outlines are
 * drawn as triangles that share the first point, which is why a radial fill puts the centre first.
 */
#include "engine/ui/UiPainter.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace hf {
namespace {

constexpr float k_Tau = 6.28318530717958647692f;

ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// Screen pixels (origin bottom-left) to draw-list pixels (origin top-left).
ImVec2 ToDrawList(const Vector2& p) {
    // On a screen 1080 pixels high, y = 100 becomes 980.
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

// Follows a ray from the centre to the nearer of the sides it meets. In a 200 by 100 rectangle at
// angle 0, tx is 100 and ty is FLT_MAX, so the point lies 100 to the right of the centre. A
// direction component near zero never reaches its side, and skipping it avoids a division by zero.
Vector2 OnRectEdge(const ScreenRect& rect, float angle) {
    const Vector2 half = rect.size * 0.5f;
    const Vector2 dir(std::cos(angle), std::sin(angle));
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : FLT_MAX;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : FLT_MAX;
    return rect.center() + dir * std::min(tx, ty);
}

// Brings an angle into one turn from 0 upwards. fmod keeps the sign of its input, so minus a
// quarter turn has a turn added and becomes three quarters.
float Wrap(float angle) {
    angle = std::fmod(angle, k_Tau);
    return angle < 0.0f ? angle + k_Tau : angle;
}

// Angles grow counter-clockwise because y points up, hence the negative sign for clockwise. A
// square filled to 0.5 clockwise from the top gives the centre, top middle, top-right corner,
// bottom-right corner and bottom middle. FillPolygon calls this only for amounts strictly between
// 0 and 1.
std::vector<Vector2> RadialFan(const ScreenRect& rect, int origin, bool clockwise, float amount) {
    const float starts[] = {-0.25f * k_Tau, 0.0f, 0.25f * k_Tau, 0.5f * k_Tau}; // bottom, right, top, left
    const float start = starts[std::clamp(origin, 0, 3)];
    const float sweep = amount * k_Tau;
    const float sign = clockwise ? -1.0f : 1.0f;
    // Steps along the sweep: its two ends and every corner in between, so each
    // triangle of the fan has its outer edge on one side of the rectangle.
    std::vector<float> steps{0.0f};
    const Vector2 c = rect.center();
    for (const Vector2& corner :
         {rect.min, Vector2(rect.max().x, rect.min.y), rect.max(), Vector2(rect.min.x, rect.max().y)}) {
        const float a = std::atan2(corner.y - c.y, corner.x - c.x);
        const float along = Wrap(sign * (a - start));
        // Strict bounds, because a corner exactly at either end of the sweep is already covered by
        // that end's own step.
        if (along > 0.0f && along < sweep)
            steps.push_back(along);
    }
    // The corners come in a fixed order, not in sweep order. The sweep itself exceeds every step
    // so far, so it can go last without another sort.
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    std::vector<Vector2> fan{c};
    for (float s : steps)
        fan.push_back(OnRectEdge(rect, start + sign * s));
    return fan;
}

} // namespace

std::vector<Vector2> UiPainter::FillPolygon(const Image& image, const ScreenRect& rect) {
    ScreenRect r = rect;
    if (image.imageType == Image::Type::Filled) {
        const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f)
            return {};
        switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
        case Image::FillMethod::Vertical: {
            const int axis = image.fillMethod == Image::FillMethod::Horizontal ? 0 : 1;
            const float full = r.size[axis];
            r.size[axis] = full * amount;
            // Keeps the far edge in place: a width of 200 filled to 0.25 leaves 50, so the left
            // edge moves by 150.
            if (image.fillOrigin == 1)
                r.min[axis] += full - r.size[axis];
            break;
        }
        case Image::FillMethod::Radial360:
            // A full radial fill is the whole rectangle, so it falls through to the plain four
            // corners.
            if (amount < 1.0f)
                return RadialFan(rect, image.fillOrigin, image.fillClockwise, amount);
            break;
        }
    }
    return {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
}

// Falls back from the set font to the context default and then the atlas's first font; null when
// there is none, which PaintText checks.
ImFont* UiPainter::RegularFont() const {
    if (m_Regular)
        return m_Regular;
    const ImGuiIO& io = ImGui::GetIO();
    if (io.FontDefault)
        return io.FontDefault;
    return io.Fonts->Fonts.Size > 0 ? io.Fonts->Fonts[0] : nullptr;
}

void UiPainter::Paint(const std::vector<Canvas*>& canvases, ImDrawList& drawList) const {
    // A named lambda, because WalkUi takes its visitor by non-const reference.
    auto visit = [&](SceneObject& object, const UiContext& context) {
        PaintObject(object, context, drawList);
    };
    for (Canvas* canvas : canvases)
        WalkUi(canvas->sceneObject(), UiContext{}, visit);
}

void UiPainter::PaintObject(SceneObject& object, const UiContext& context, ImDrawList& drawList) const {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect || context.alpha <= 0.0f)
        return;
    const RectTransform::Frame frame = rect->frame();
    // ImGui wants the top-left corner and then the bottom-right. With y flipped, the top-left
    // pairs the smallest x with the largest y. The last argument intersects with the clip already
    // in force.
    if (context.clip)
        drawList.PushClipRect(ToDrawList({context.clip->min.x, context.clip->max().y}),
                              ToDrawList({context.clip->max().x, context.clip->min.y}), true);
    for (const auto& component : object.components()) {
        if (!component->IsAlive() || !component->isActiveAndEnabled())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            PaintImage(*image, frame.rect, context.alpha, drawList);
        else if (const auto* text = dynamic_cast<const Text*>(component.get()))
            PaintText(*text, frame.rect, frame.scale.y, context.alpha, drawList);
    }
    // Must match the push above, so nothing in the loop may return early.
    if (context.clip)
        drawList.PopClipRect();
}

void UiPainter::PaintImage(const Image& image, const ScreenRect& rect, float alpha,
                           ImDrawList& drawList) const {
    const std::vector<Vector2> polygon = FillPolygon(image, rect);
    if (polygon.size() < 3 || rect.size.x <= 0.0f || rect.size.y <= 0.0f)
        return;
    const Color color = image.DrawColor(alpha);
    if (color.a <= 0.0f)
        return;
    const ImU32 col = ToImColor(color);
    const Sprite* sprite = image.sprite.Get();
    const ImTextureID texture = sprite && m_Resolve ? m_Resolve(*sprite) : ImTextureID{};
    // Untextured shapes sample the atlas's white pixel, so only the vertex colour shows. This
    // relies on the font atlas being the draw list's current texture.
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    if (texture)
        drawList.PushTextureID(texture);
    const int count = static_cast<int>(polygon.size());
    // The counts must match what is written below: 5 points make 3 triangles, so 9 indices and 5
    // vertices.
    drawList.PrimReserve((count - 2) * 3, count);
    // Read after PrimReserve, which can restart the vertex numbering, and before PrimWriteVtx,
    // which advances it.
    const auto base = static_cast<ImDrawIdx>(drawList._VtxCurrentIdx);
    for (const Vector2& p : polygon) {
        ImVec2 uv = white;
        if (texture) {
            // Measured against the full rectangle, not the filled part, so a partial fill crops
            // the picture instead of squeezing it. The bottom edge, f.y = 0, takes uv.w because v
            // runs opposite to y.
            const Vector2 f = (p - rect.min) / rect.size;
            uv = {sprite->uv.x + f.x * (sprite->uv.z - sprite->uv.x),
                  sprite->uv.w - f.y * (sprite->uv.w - sprite->uv.y)};
        }
        drawList.PrimWriteVtx(ToDrawList(p), uv, col);
    }
    for (int i = 1; i + 1 < count; ++i) {
        drawList.PrimWriteIdx(base);
        drawList.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        drawList.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (texture)
        drawList.PopTextureID();
}

void UiPainter::PaintText(const Text& text, const ScreenRect& rect, float pixelScale, float alpha,
                          ImDrawList& drawList) const {
    ImFont* regular = RegularFont();
    if (!regular || !regular->IsLoaded() || !regular->ContainerAtlas->IsBuilt() || text.text.empty())
        return;
    const Color color = text.DrawColor(alpha);
    if (color.a <= 0.0f)
        return;
    const ImU32 col = ToImColor(color);
    const float size = text.fontSize * pixelScale;
    // One pixel up to size 24, then growing with the text: 2 pixels at size 48.
    const float fauxBoldOffset = std::max(1.0f, size / 24.0f);
    const auto lines = Text::Parse(text.text, text.richText);
    auto fontOf = [&](bool bold) { return bold && m_Bold ? m_Bold : regular; };
    auto runWidth = [&](const Text::Run& run) {
        const char* begin = run.text.data();
        const float w =
            fontOf(run.bold)->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, begin + run.text.size()).x;
        // Counts the shifted second copy too, so the next run does not start on top of it.
        return w + (run.bold && !m_Bold ? fauxBoldOffset : 0.0f);
    };
    const float blockHeight = size * static_cast<float>(lines.size());
    // Upper edge of the first line. For two lines of size 20 in a rectangle from 0 to 100, an
    // anchor factor of 1 gives 100 and a factor of 0 gives 40, which rests the block on the
    // bottom.
    const float top = rect.min.y + blockHeight + (rect.size.y - blockHeight) * AnchorY(text.alignment);
    for (size_t line = 0; line < lines.size(); ++line) {
        float width = 0.0f;
        for (const Text::Run& run : lines[line])
            width += runWidth(run);
        float x = rect.min.x + (rect.size.x - width) * AnchorX(text.alignment);
        const float y = top - size * static_cast<float>(line);
        for (const Text::Run& run : lines[line]) {
            const char* begin = run.text.data();
            const ImVec2 pos = ToDrawList({x, y});
            drawList.AddText(fontOf(run.bold), size, pos, col, begin, begin + run.text.size());
            if (run.bold && !m_Bold)
                drawList.AddText(regular, size, ImVec2(pos.x + fauxBoldOffset, pos.y), col, begin,
                                 begin + run.text.size());
            // Uses the same measure as the line width above, so the drawn runs fill exactly the
            // width that was aligned.
            x += runWidth(run);
        }
    }
}

} // namespace hf
