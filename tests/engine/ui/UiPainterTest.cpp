/*
 * Checks what the UI painter puts into an ImGui draw list: vertex counts, positions and packed
 * colours for images and text. The fixture keeps one ImGui frame open throughout a test, and Paint
 * adds to that frame's background list. A test that wants to count a second painting on its own
 * must call NextFrame first. Fill shapes and rich text parsing are checked directly, without
 * painting.
 */
#include "engine/ui/UiPainter.h"

#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <imgui.h>

namespace hf {
namespace {

// Paints into a real ImGui frame; the font atlas is built on the CPU, so no GPU is needed.
class UiPainterTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_Context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the atlas, which must happen before NewFrame can use the
        // font. The returned pixels are not needed.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        // Without a file name ImGui neither loads nor saves window settings, so runs leave nothing
        // on disk.
        io.IniFilename = nullptr;
        ImGui::NewFrame();
    }
    void TearDown() override {
        // Closes the frame left open by SetUp or by the last NextFrame, before its context goes
        // away.
        ImGui::EndFrame();
        ImGui::DestroyContext(m_Context);
        UiTest::TearDown();
    }
    // A new frame empties the background list, so vertices painted earlier no longer count.
    static void NextFrame() {
        ImGui::EndFrame();
        ImGui::NewFrame();
    }
    ImDrawList& Paint() {
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        ui->Paint(list);
        return list;
    }
    // Compares the whole packed colour, alpha included, so a wrong tint or opacity gives a count
    // of 0. An image quad counts as 4.
    static int CountVertices(const ImDrawList& list, ImU32 col) {
        int n = 0;
        for (const ImDrawVert& v : list.VtxBuffer)
            n += v.col == col;
        return n;
    }

    ImGuiContext* m_Context = nullptr;
};

TEST_F(UiPainterTest, ImagesBecomeQuadsWithTintAndGroupAlpha) {
    RectTransform& rect = Panel("Red", {100, 100}, {200, 50});
    auto& image = *rect.sceneObject().GetComponent<Image>();
    image.color = Color::Red();
    ImDrawList& list = Paint();
    // One quad is four corners and two triangles, which makes six indices.
    ASSERT_EQ(list.VtxBuffer.Size, 4);
    ASSERT_EQ(list.IdxBuffer.Size, 6);
    EXPECT_EQ(CountVertices(list, IM_COL32(255, 0, 0, 255)), 4);
    // Screen origin is bottom-left; the draw list's is top-left.
    EXPECT_FLOAT_EQ(list.VtxBuffer[0].pos.x, 100.0f);
    EXPECT_FLOAT_EQ(list.VtxBuffer[0].pos.y, 720.0f - 100.0f);
    // Vertex 2 is the corner opposite vertex 0: 100 + 200 across and 100 + 50 up, before y is
    // flipped.
    EXPECT_FLOAT_EQ(list.VtxBuffer[2].pos.x, 300.0f);
    EXPECT_FLOAT_EQ(list.VtxBuffer[2].pos.y, 720.0f - 150.0f);

    NextFrame();
    auto& group = canvas->sceneObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    auto& button = rect.sceneObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(image);
    button.interactable = false;
    Step(); // tints follow the state after the frame's events
    ImDrawList& tinted = Paint();
    const Color disabled = button.colors.disabledColor;
    // The tint multiplies pure red, so green and blue stay 0 and red becomes the disabled colour's
    // red. The group then halves the alpha.
    const ImU32 expected = ImGui::ColorConvertFloat4ToU32(ImVec4(disabled.r, 0, 0, disabled.a * 0.5f));
    EXPECT_EQ(CountVertices(tinted, expected), 4);
}

TEST_F(UiPainterTest, HiddenCanvasesAndZeroFillsDrawNothing) {
    RectTransform& rect = Panel("Bar", {0, 0}, {100, 10});
    auto& image = *rect.sceneObject().GetComponent<Image>();
    image.imageType = Image::Type::Filled;
    image.fillAmount = 0.0f;
    EXPECT_EQ(Paint().VtxBuffer.Size, 0);
    // The fill is restored first, so that only the disabled canvas can explain the second empty
    // list.
    image.fillAmount = 1.0f;
    canvas->SetEnabled(false);
    EXPECT_EQ(Paint().VtxBuffer.Size, 0);
}

TEST_F(UiPainterTest, FillShapes) {
    RectTransform& rect = Panel("Fill", {0, 0}, {100, 100});
    auto& image = *rect.sceneObject().GetComponent<Image>();
    image.imageType = Image::Type::Filled;
    const ScreenRect r{{0, 0}, {100, 100}};

    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.25f;
    image.fillOrigin = 1; // from the right
    // A quarter of 100 units measured from the right leaves the strip from x = 75 to x = 100.
    EXPECT_EQ(UiPainter::FillPolygon(image, r),
              (std::vector<Vector2>{{75, 0}, {100, 0}, {100, 100}, {75, 100}}));

    // A clockwise quarter from the top: centre, top middle, top-right corner, right middle.
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = 2;
    const auto quarter = UiPainter::FillPolygon(image, r);
    const std::vector<Vector2> expected{{50, 50}, {50, 100}, {100, 100}, {100, 50}};
    ASSERT_EQ(quarter.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(quarter[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(quarter[i].y, expected[i].y, 1e-3f) << i;
    }
    image.fillAmount = 0.9f; // passes all four corners
    // 0.9 of a turn is 324 degrees, past the last corner at 315. The points are the centre, the
    // start, four corners and the end.
    EXPECT_EQ(UiPainter::FillPolygon(image, r).size(), 7u);
}

TEST_F(UiPainterTest, TextDrawsGlyphsAlignedWithBoldRuns) {
    RectTransform& rect = Element("Label", {0, 0}, {0, 0}, {0, 0}, {200, 40});
    auto& text = rect.sceneObject().AddComponent<Text>();
    text.text = "AB";
    text.fontSize = 13;
    text.color = Color::Green();
    text.alignment = TextAnchor::MiddleRight;
    ImDrawList& list = Paint();
    const ImU32 green = IM_COL32(0, 255, 0, 255);
    EXPECT_EQ(CountVertices(list, green), 8); // two glyph quads
    float right = 0, top = 1e9f;
    for (const ImDrawVert& v : list.VtxBuffer) {
        right = std::max(right, v.pos.x);
        top = std::min(top, v.pos.y);
    }
    EXPECT_LE(right, 200.0f);
    EXPECT_GT(right, 180.0f);
    // In draw list coordinates the label spans y = 680 to 720. A 13 pixel line centred in 40
    // starts at 693.5, and one pixel of slack is allowed.
    EXPECT_GE(top, 720.0f - 40.0f + (40.0f - 13.0f) / 2.0f - 1.0f);

    // Without a bold font a bold run is drawn twice.
    NextFrame();
    text.text = "A<b>B</b>";
    // A gives 4 vertices and B, drawn twice, gives 8.
    EXPECT_EQ(CountVertices(Paint(), green), 12);
}

TEST(RichText, ParsesBoldRunsAndLines) {
    const auto lines = Text::Parse("Wave <b>3</b>/5\n<i>x</i><b>end", true);
    ASSERT_EQ(lines.size(), 2u);
    // The runs are "Wave ", "3" and "/5": each change of weight starts a new run, and the tags
    // themselves are dropped.
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0][1].text, "3");
    EXPECT_TRUE(lines[0][1].bold);
    EXPECT_EQ(lines[0][2].text, "/5");
    EXPECT_FALSE(lines[0][2].bold);
    ASSERT_EQ(lines[1].size(), 2u);
    EXPECT_EQ(lines[1][0].text, "<i>x</i>") << "other tags stay text";
    EXPECT_TRUE(lines[1][1].bold) << "an unclosed <b> runs to the end";
    // With rich text off the tags are kept as plain characters in a single run.
    EXPECT_EQ(Text::Parse("<b>a</b>", false)[0][0].text, "<b>a</b>");
}

} // namespace
} // namespace hf
