/*
 * Checks how anchors, pivots, canvas scaling and layout groups turn sizes in canvas units into
 * screen rectangles. The tests build elements under the fixture's canvas and compare the results
 * with values worked out by hand, y growing upward from the bottom-left corner. No test here runs
 * a frame: rectangles are read straight after a change, and the layout groups are rebuilt by an
 * explicit call.
 */
#include "UiTestFixture.h"
#include "engine/ui/LayoutGroup.h"

namespace hf {
namespace {

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotsAndScalerHoldAcrossResolutions) {
    auto& scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1280, 720};
    // Halfway between the two ratios the scale is their geometric mean: 800 x 600 gives sqrt(0.625
    // * 0.833), about 0.72.
    scaler.matchWidthOrHeight = 0.5f;
    // Top-right corner, 10 units in; a stretched child inset by 5 on each side.
    RectTransform& corner = Element("Corner", {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    RectTransform& inset = Element("Inset", {0, 0}, {0.5f, 0.5f}, {0, 0}, {-10, -10}, &corner.transform());
    // Element puts both anchors on one point, so the far one is moved here to make the child
    // stretch. Its size of -10 then means the parent's size less 10 units, 5 on each side of the
    // centred pivot.
    inset.anchorMax = {1, 1};

    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {{1280, 720, 1.0f},
                          {2560, 1440, 2.0f},
                          {3840, 2160, 3.0f},
                          {800, 600, std::sqrt(800.0f / 1280.0f * 600.0f / 720.0f)},
                          {720, 1280, 1.0f}}; // portrait: the two ratios cancel out
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::Set(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const ScreenRect r = corner.screenRect();
        EXPECT_NEAR(r.max().x, c.w - 10 * c.scale, 1e-3f);
        EXPECT_NEAR(r.max().y, c.h - 10 * c.scale, 1e-3f);
        EXPECT_NEAR(r.size.x, 200 * c.scale, 1e-3f);
        EXPECT_NEAR(r.size.y, 100 * c.scale, 1e-3f);
        const ScreenRect i = inset.screenRect();
        EXPECT_NEAR(i.min.x, r.min.x + 5 * c.scale, 1e-3f);
        EXPECT_NEAR(i.size.y, r.size.y - 10 * c.scale, 1e-3f);
    }
    scaler.matchWidthOrHeight = 0.0f; // width only
    // The width ratio alone counts, 640 / 1280 = 0.5; the height ratio of about 1.39 must have no
    // effect.
    Screen::Set(640, 1000);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
}

TEST_F(LayoutTest, PivotLocalOffsetScaleAndContainsTest) {
    RectTransform& centred = Element("Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    // The pivot lies on the screen's centre (640, 360), and the lower corner is half the size
    // away: 640 - 50 and 360 - 25.
    EXPECT_EQ(centred.screenRect(), (ScreenRect{{590, 335}, {100, 50}}));
    // Local position moves and local scale grows the rectangle about its pivot.
    centred.transform().SetLocalPosition({10, 20, 0});
    centred.transform().SetLocalScale({2, 2, 1});
    // The pivot is now at (650, 380) and the doubled size is 200 x 100, so the corner is at 650 -
    // 100 and 380 - 50.
    EXPECT_EQ(centred.screenRect(), (ScreenRect{{550, 330}, {200, 100}}));
    EXPECT_TRUE(centred.ContainsScreenPoint({560, 335}));
    EXPECT_FALSE(centred.ContainsScreenPoint({549, 335}));
    centred.SetScreenPosition({100, 100});
    EXPECT_NEAR(centred.screenPosition().x, 100.0f, 1e-4f);
    EXPECT_NEAR(centred.screenPosition().y, 100.0f, 1e-4f);
}

TEST_F(LayoutTest, LayoutGroupsPlaceChildrenAndFitContent) {
    RectTransform& row = Element("Row", {0, 1}, {0, 1}, {0, 0}, {0, 60});
    auto& horizontal = row.sceneObject().AddComponent<HorizontalLayoutGroup>();
    horizontal.padding = {10, 10, 5, 5};
    horizontal.spacing = 4;
    horizontal.fitContent = true;
    horizontal.childAlignment = TextAnchor::MiddleLeft;
    RectTransform& a = Element("A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, &row.transform());
    RectTransform& b = Element("B", {0.5f, 0.5f}, {0, 0}, {0, 0}, {30, 20}, &row.transform());
    Element("Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 50}, &row.transform())
        .sceneObject()
        .SetActive(false);
    LayoutGroup::ForceRebuildLayoutImmediate(row);

    // The row starts with no width, so all of it comes from the fit: 154 units. The inactive child
    // adds neither its 500 units nor another gap.
    EXPECT_FLOAT_EQ(row.sizeDelta.x, 10 + 100 + 4 + 30 + 10);
    EXPECT_EQ(a.screenRect(), (ScreenRect{{10, 720 - 5 - 50}, {100, 50}}));
    // Centred across the 50 units left inside the padding.
    EXPECT_EQ(b.screenRect(), (ScreenRect{{114, 720 - 5 - 15 - 20}, {30, 20}}));

    RectTransform& column = Element("Column", {0, 0}, {0, 0}, {0, 0}, {200, 300});
    auto& vertical = column.sceneObject().AddComponent<VerticalLayoutGroup>();
    vertical.spacing = 10;
    vertical.childAlignment = TextAnchor::UpperCenter;
    RectTransform& first = Element("First", {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 40}, &column.transform());
    RectTransform& second = Element("Second", {0, 0}, {0.5f, 0.5f}, {0, 0}, {50, 40}, &column.transform());
    vertical.Rebuild();
    // The column's top edge is at y = 300. The first child fills 260 to 300, and after the gap of
    // 10 the second fills 210 to 250; x is (200 - width) / 2.
    EXPECT_EQ(first.screenRect(), (ScreenRect{{50, 260}, {100, 40}}));
    EXPECT_EQ(second.screenRect(), (ScreenRect{{75, 210}, {50, 40}}));
}

} // namespace
} // namespace hf
