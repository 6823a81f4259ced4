/*
 * Feeds simulated mouse, touch and key input to the UI event system and checks how buttons,
 * sliders, scroll views and drag handlers respond. The cases build their elements, send input in
 * the order a user would make it, and then look at the recorded clicks, values or log entries.
 * Pointer position, held buttons and the current selection carry over from one step to the next,
 * so steps cannot be reordered freely.
 */
#include "engine/ui/EventSystem.h"

#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace hf {
namespace {

class EventSystemTest : public UiTest {
protected:
    // Builds a 100 by 40 button that adds its name to clicks, so a test sees which button fired
    // and how often. The listener keeps the pointer, not the text, so name must outlive the
    // button, as a literal does.
    Button& MakeButton(const char* name, Vector2 position, Transform* parent = nullptr) {
        RectTransform& rect = Panel(name, position, {100, 40}, parent);
        auto& button = rect.sceneObject().AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // Moves first, because MouseButton takes no position and acts where the pointer was left.
    void Click(Vector2 at) {
        MouseTo(at);
        MouseButton(true);
        MouseButton(false);
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickRaisesOnceButDragOrDisabledDoesNot) {
    // Covers x from 100 to 200 and y from 100 to 140, so {150, 120} is its centre.
    Button& button = MakeButton("Play", {100, 100});
    Click({150, 120});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    // Press, drag past the threshold and back, release on the button: not a click.
    MouseTo({150, 120});
    MouseButton(true);
    MouseTo({180, 120});
    MouseTo({150, 120});
    MouseButton(false);
    EXPECT_EQ(clicks.size(), 1u);

    // Released elsewhere: not a click either.
    MouseButton(true);
    // The press before this was made at {150, 120}, where the previous gesture left the pointer.
    MouseTo({400, 400});
    MouseButton(false);
    EXPECT_EQ(clicks.size(), 1u);

    button.interactable = false;
    Click({150, 120});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);

    button.interactable = true;
    auto& group = canvas->sceneObject().AddComponent<CanvasGroup>();
    // The group sits on the canvas above the button and switches it off while the button's own
    // flag stays true.
    group.interactable = false;
    Click({150, 120});
    EXPECT_EQ(clicks.size(), 1u);
    group.interactable = true;
    Click({150, 120});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameAndTouchTapsClick) {
    MakeButton("Play", {100, 100});
    Step([](InputState& in) {
        in.SetMousePosition({120, 110});
        // Press and release arrive in one step, so the button is already up when the frame looks
        // at it and the click must still be noticed.
        in.SetMouseButton(0, true);
        in.SetMouseButton(0, false);
    });
    EXPECT_EQ(clicks.size(), 1u);
    Step([](InputState& in) { in.TouchBegan(3, {130, 110}); });
    // The finger lifts (2, 1) away from where it landed, and this small shift still counts as a
    // tap.
    Step([](InputState& in) { in.TouchEnded(3, {132, 111}); });
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, OverUiTestPerPointerId) {
    Panel("Panel", {0, 0}, {200, 200});
    RectTransform& ghost = Panel("Ghost", {500, 500}, {100, 100});
    // Leaves an element that pointer queries must ignore; {550, 550} below lies inside it.
    ghost.sceneObject().GetComponent<Image>()->raycastTarget = false;
    EventSystem& events = ui->eventSystem();
    // Set directly without running a frame, so the queries below have to answer from the input
    // state as it stands.
    Input::state().SetMousePosition({50, 50});
    Input::state().TouchBegan(0, {300, 300});
    Input::state().TouchBegan(4, {100, 100});
    Input::state().SetMousePosition({50, 50}); // the first touch moved the simulated mouse

    // Ids -1 to -3 share the mouse position, and ids from 0 up are finger ids. An id with no
    // pointer behind it, such as 7 or -4, gives false.
    EXPECT_TRUE(events.IsPointerOverGameObject(-1));
    EXPECT_TRUE(events.IsPointerOverGameObject(-2)); // right button: also at the mouse
    EXPECT_TRUE(events.IsPointerOverGameObject(-3));
    EXPECT_FALSE(events.IsPointerOverGameObject(0)); // finger 0 is off the panel
    EXPECT_TRUE(events.IsPointerOverGameObject(4));
    EXPECT_FALSE(events.IsPointerOverGameObject(7)); // no such finger
    EXPECT_FALSE(events.IsPointerOverGameObject(-4));

    Input::state().SetMousePosition({550, 550});
    EXPECT_FALSE(events.IsPointerOverGameObject(-1)) << "not a raycast target";
    Input::state().SetMousePosition({50, 50});
    auto& group = canvas->sceneObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_FALSE(events.IsPointerOverGameObject(-1));
    // Restored first, so that the disabled canvas is the sole cause of the next false.
    group.blocksRaycasts = true;
    canvas->SetEnabled(false);
    EXPECT_FALSE(events.IsPointerOverGameObject(-1)) << "a hidden canvas";
    EXPECT_EQ(EventSystem::current(), &events);
}

TEST_F(EventSystemTest, SliderFollowsPressAndDrag) {
    RectTransform& rect = Panel("Slider", {100, 100}, {200, 20});
    auto& slider = rect.sceneObject().AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    RectTransform& fill = Element("Fill", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &rect.transform());
    slider.fillRect = Ref<RectTransform>(fill);
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    MouseTo({150, 110});
    MouseButton(true); // a quarter along
    // The press at x = 150 is 50 px into a 200 px slider: 50 / 200 of the range 0 to 10 is 2.5.
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    MouseTo({152, 110}); // follows from the first pixel: no drag threshold
    EXPECT_FLOAT_EQ(slider.value(), 2.6f);
    MouseTo({400, 110}); // clamped
    MouseButton(false);
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    // One entry per changed value; the release at the same place adds none.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 2.6f, 10.0f}));
    // The slider shows its value through the fill's right anchor, and 10 out of 10 puts it at 1.
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);
    EXPECT_EQ(ui->eventSystem().currentSelectedGameObject(), &rect.sceneObject());

    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    slider.SetValueWithoutNotify(7.0f);
    // SetValue made the fourth entry, with 3.4 rounded to 3, and SetValueWithoutNotify added
    // nothing.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(EventSystemTest, ScrollViewScrollsByDragAndWheelWithoutClickingItsButtons) {
    RectTransform& view = Panel("View", {0, 0}, {300, 60});
    view.sceneObject().AddComponent<RectMask>();
    auto& scroll = view.sceneObject().AddComponent<ScrollRect>();
    scroll.vertical = false;
    RectTransform& content = Element("Content", {0, 1}, {0, 1}, {0, 0}, {0, 60}, &view.transform());
    auto& row = content.sceneObject().AddComponent<HorizontalLayoutGroup>();
    row.fitContent = true;
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        MakeButton(name, {0, 0}, &content.transform());
    scroll.content = Ref<RectTransform>(content);
    // A frame must run before sizes are read. Six buttons of 100 px make 600, and with 300 px in
    // view the row can move by 300.
    Step(); // the layout makes the row 600 wide
    EXPECT_FLOAT_EQ(content.screenRect().size.x, 600.0f);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);

    // Drag 150 px to the left: half of the 300 px the row can move.
    MouseTo({250, 30});
    MouseButton(true);
    // The moves of 80 and 70 px add up to 150. The result of exactly one half shows that the
    // distance spent reaching the drag threshold is not lost.
    MouseTo({170, 30});
    MouseTo({100, 30});
    MouseButton(false);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-5f);
    // The press was on C, and the row moved along with the pointer, so the release is over C
    // again. It is the drag that prevents the click.
    EXPECT_TRUE(clicks.empty());

    // Dragged far past the end, it stops at the end.
    MouseButton(true);
    MouseTo({-500, 30});
    MouseButton(false);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f);

    // The wheel scrolls a sideways row sideways.
    Step([](InputState& in) {
        in.SetMousePosition({150, 30});
        in.AddScroll(3.0f);
    });
    // Three units of wheel move the row 60 px back towards its start: 1 - 60 / 300 = 0.8.
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f - 60.0f / 300.0f, 1e-5f);

    // Back at the start, A covers x from 0 to 100 and D from 300 to 400. D lies wholly past the
    // mask's edge at 300, so the click at 350 must hit nothing.
    scroll.SetHorizontalNormalizedPosition(0.0f);
    Click({50, 30}); // the mask lets only the visible buttons be hit
    Click({350, 30});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(EventSystemTest, ArrowKeysFollowExplicitNeighboursAndReturnSubmits) {
    Button& back = MakeButton("Back", {0, 0});
    Button& first = MakeButton("First", {100, 0});
    Button& second = MakeButton("Second", {200, 0});
    first.navigation.selectOnLeft = Ref<Selectable>(back);
    first.navigation.selectOnRight = Ref<Selectable>(second);
    second.navigation.selectOnLeft = Ref<Selectable>(first);
    second.interactable = false;
    EventSystem& events = ui->eventSystem();
    // Arrow keys move from the current selection, so one has to be made first.
    first.Select();
    Step([](InputState& in) { in.SetKey(KeyCode::RightArrow, true); });
    EXPECT_EQ(events.currentSelectedGameObject(), &first.sceneObject()) << "a disabled neighbour is skipped";
    // Right is let go in the same step, so that Left is the only arrow held when the selection
    // moves.
    Step([](InputState& in) {
        in.SetKey(KeyCode::RightArrow, false);
        in.SetKey(KeyCode::LeftArrow, true);
    });
    EXPECT_EQ(events.currentSelectedGameObject(), &back.sceneObject());
    // Return acts on the selected button, Back, without a pointer being over it.
    Step([](InputState& in) { in.SetKey(KeyCode::Return, true); });
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

// Drag callbacks reach a component on the pressed object with the event's position.
struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData& d) override {
        // Records the position at the moment of the callback, cut to whole pixels for easy
        // comparison.
        log.push_back("begin " + std::to_string(int(d.position.x)));
    }
    void OnDrag(PointerEventData& d) override { log.push_back("drag " + std::to_string(int(d.position.x))); }
    void OnEndDrag(PointerEventData& d) override {
        log.push_back("end " + std::to_string(int(d.position.x)));
    }
};

TEST_F(EventSystemTest, DragCallbacksBeginPastTheThreshold) {
    RectTransform& rect = Panel("Draggable", {0, 0}, {100, 100});
    auto& recorder = rect.sceneObject().AddComponent<DragRecorder>();
    MouseTo({50, 50});
    MouseButton(true);
    MouseTo({55, 50}); // within the threshold
    MouseTo({70, 50});
    MouseTo({300, 50}); // outside the element: the drag goes on
    Step([](InputState& in) { in.SetMouseButton(0, false); });
    // The move to 55 is 5 px from the press and leaves no entry. The move to 70 gives both a begin
    // and a drag, and the begin carries the current position, not the press point of 50. The
    // release reports the last position, 300, although it is outside the element.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"begin 70", "drag 70", "drag 300", "end 300"}));
}

} // namespace
} // namespace hf
