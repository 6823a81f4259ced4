/*
 * Each Process call turns the frame's touches or mouse state into steps per pointer: a raycast
 * sets the hovered object, then a press or a move is handled, then a release. The records in
 * m_Pointers outlive the call, so a release can still find the object that was pressed frames
 * earlier. Apart from selection events, targets are sought from the hit object upwards, and
 * Execute then calls the enabled handlers on the one found. Keys are handled after the pointers
 * and act on the selected object, which a press in the same frame may have cleared.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>

namespace hf {
namespace {

// Disabled components don't count, so an object whose only handler is disabled lets the search go
// on to its ancestors.
template <class H> bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.components())
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            return true;
    return false;
}

// The object or nearest ancestor with an enabled component that handles H.
template <class H> SceneObject* FindHandler(SceneObject* start) {
    // The search starts at the object itself, and a null start gives null, so a raycast that hit
    // nothing can be passed straight in.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->sceneObject()))
            return &t->sceneObject();
    return nullptr;
}

// Calls `f` on each enabled H of the object; an error ends that handler only.
template <class H, class F> void Execute(SceneObject* object, F&& f) {
    if (!object)
        return;
    // Handlers are gathered before the first call, because a callback may add or remove components
    // and so upset a loop over the live list.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components())
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            handlers.emplace_back(c.get());
    for (const Ref<Component>& handler : handlers) {
        // The reference is tested again because an earlier handler in this loop may have destroyed
        // this one.
        if (!handler)
            continue;
        try {
            f(*dynamic_cast<H*>(handler.Get()));
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

bool IsWithin(const SceneObject* inner, const SceneObject& outer) {
    return inner && inner->transform().IsChildOf(outer.transform());
}

} // namespace

EventSystem* EventSystem::current() {
    // This test must come first, so that Engine::Get is not reached while there is no engine.
    if (!Engine::Exists())
        return nullptr;
    UiSystem* ui = Engine::Get().GetSystem<UiSystem>();
    return ui ? &ui->eventSystem() : nullptr;
}

// Keeps the last match of the walk, not the first: if A and then B are visited and both contain
// the point, the result is B.
SceneObject* EventSystem::Raycast(const Vector2& point) const {
    SceneObject* hit = nullptr;
    auto visit = [&](SceneObject& object, const UiContext& context) {
        // A null clip means no clipping. With one set, a point outside it misses even when the
        // element's own rectangle contains it.
        if (!context.blocksRaycasts || (context.clip && !context.clip->Contains(point)))
            return;
        const auto* rect = object.GetComponent<RectTransform>();
        if (!rect)
            return;
        for (const auto& c : object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (graphic && graphic->IsAlive() && graphic->isActiveAndEnabled() && graphic->raycastTarget &&
                rect->ContainsScreenPoint(point)) {
                hit = &object; // later elements draw on top
                // This ends the visit to this object only; the walk goes on and a later element
                // may replace the hit.
                return;
            }
        }
    };
    for (Canvas* canvas : m_Ui->canvases())
        WalkUi(canvas->sceneObject(), UiContext{}, visit);
    return hit;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputState& input = Input::state();
    // Ids -1, -2 and -3 stand for buttons 0, 1 and 2, as ProcessMouse assigns them, so -4 is
    // rejected.
    if (pointerId < 0) {
        if (pointerId < -3 || !input.mousePresent())
            return false;
        return Raycast(input.mousePosition()) != nullptr;
    }
    for (const Touch& touch : input.touches())
        if (touch.fingerId == pointerId)
            return Raycast(touch.position) != nullptr;
    return false;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (m_Selected.Get() == object)
        return;
    SceneObject* previous = m_Selected.Get();
    // The new selection is stored before the callbacks run, so a handler that asks for it sees the
    // new object. A null object clears the selection, as Execute ignores null.
    m_Selected = Ref<SceneObject>(object);
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsHovered(const SceneObject& object) const {
    // The active test matters because hover keeps its last object after a pointer has gone.
    return std::any_of(m_Pointers.begin(), m_Pointers.end(),
                       [&](const Pointer& p) { return p.active && IsWithin(p.hover.Get(), object); });
}

bool EventSystem::IsPressed(const SceneObject& object) const {
    // The pressed object must match exactly, while the hovered one may lie below it. Sliding off
    // gives false and sliding back gives true again, as press is kept until the release.
    return std::any_of(m_Pointers.begin(), m_Pointers.end(), [&](const Pointer& p) {
        return p.pressed && p.press.Get() == &object && IsWithin(p.hover.Get(), object);
    });
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : m_Pointers)
        if (p.id == id)
            return p;
    // Adding a record can move the others in memory, so a reference from an earlier call must not
    // be used after this one.
    Pointer& added = m_Pointers.emplace_back();
    added.id = id;
    return added;
}

void EventSystem::Process() {
    // Pressed pointers stay active; the others count again only once this frame's input reports
    // them.
    for (Pointer& p : m_Pointers)
        if (!p.pressed)
            p.active = false;
    // Touches come with a simulated mouse; reading both would press everything twice.
    if (!Input::state().touches().empty())
        ProcessTouches();
    else if (Input::state().mousePresent())
        ProcessMouse();
    ProcessNavigation();
}

void EventSystem::ProcessMouse() {
    const InputState& input = Input::state();
    // The three buttons share one position but have separate records. Only button 0 carries the
    // wheel, or each scroll would be delivered three times.
    for (int button = 0; button < 3; ++button)
        ProcessPointer(PointerFor(-1 - button), input.mousePosition(), input.GetMouseButtonDown(button),
                       input.GetMouseButtonUp(button), button == 0 ? input.scroll() : 0.0f);
}

void EventSystem::ProcessTouches() {
    for (const Touch& touch : Input::state().touches()) {
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        Pointer& pointer = PointerFor(touch.fingerId);
        ProcessPointer(pointer, touch.position, touch.phase == TouchPhase::Began, ended, 0.0f);
        // This has to follow ProcessPointer, which sets active. A lifted finger then stops
        // hovering at once.
        if (ended)
            pointer.active = false;
    }
}

PointerEventData EventSystem::MakeData(const Pointer& pointer, const Vector2& position) const {
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = position;
    // The pointer still holds its previous position here, since ProcessPointer stores the new one
    // after the events: from (100, 100) to (103, 100) gives (3, 0).
    data.delta = position - pointer.position;
    data.pressPosition = pointer.pressPosition;
    data.dragging = pointer.dragging;
    data.pointerPress = pointer.press;
    return data;
}

void EventSystem::ProcessPointer(Pointer& pointer, const Vector2& position, bool down, bool up,
                                 float scroll) {
    SceneObject* hit = Raycast(position);
    // Press and Release read the target from hover, so it must be set before they run.
    pointer.hover = Ref<SceneObject>(hit);
    pointer.active = true;
    if (!pointer.pressed && !down)
        pointer.position = position;
    PointerEventData data = MakeData(pointer, position);
    if (down)
        Press(pointer, data);
    else if (pointer.pressed)
        Move(pointer, data);
    // A separate test, not an else, so a press and release within one frame still deliver both. A
    // release without a recorded press is ignored.
    if (up && pointer.pressed)
        Release(pointer, data);
    pointer.position = position;
    if (scroll != 0.0f) {
        data.scrollDelta = scroll;
        Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit),
                                [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

void EventSystem::Press(Pointer& pointer, PointerEventData& data) {
    SceneObject* hit = pointer.hover.Get();
    pointer.pressed = true;
    pointer.eligibleForClick = true;
    pointer.dragging = false;
    pointer.pressPosition = data.position;
    // The data was built before this press was recorded, so its press position and delta are still
    // the old ones and are replaced here.
    data.pressPosition = data.position;
    data.delta = Vector2(0.0f);

    // Pressing a child of the selected Selectable keeps the selection; pressing elsewhere clears
    // it. This comes before OnPointerDown, so a selection made in that handler survives.
    if (m_Selected && FindHandler<Selectable>(hit) != m_Selected.Get())
        SetSelectedGameObject(nullptr);
    SceneObject* down = FindHandler<IPointerDownHandler>(hit);
    // The fallback records objects that handle only clicks, as Release compares the click target
    // with press.
    pointer.press = Ref<SceneObject>(down ? down : FindHandler<IPointerClickHandler>(hit));
    // The drag target is sought on its own, so one press can hold a button and also drag a list
    // around it.
    pointer.drag = Ref<SceneObject>(FindHandler<IDragHandler>(hit));
    data.pointerPress = pointer.press;
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Pointer& pointer, PointerEventData& data) {
    const bool moved = data.delta != Vector2(0.0f);
    // The distance is taken from the press point, not from the last frame: (100, 100) to (106,
    // 108) is exactly 10 pixels and reaches the default threshold.
    const bool pastThreshold = glm::length(data.position - pointer.pressPosition) >= pixelDragThreshold;
    // Only the next press restores this, so moving back to the start doesn't bring the click back.
    if (pastThreshold)
        pointer.eligibleForClick = false;
    SceneObject* drag = pointer.drag.Get();
    if (!drag || !moved)
        return;
    if (!pointer.dragging) {
        bool threshold = false;
        // A single handler that wants the threshold makes the object wait; otherwise the drag
        // begins with the first movement.
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { threshold = threshold || h.usesDragThreshold(); });
        if (threshold && !pastThreshold)
            return;
        pointer.dragging = true;
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The target is read again because OnBeginDrag may have destroyed it. The first drag frame
    // delivers both events.
    Execute<IDragHandler>(pointer.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, PointerEventData& data) {
    SceneObject* press = pointer.press.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the nearest click handler under the pointer to be the pressed object, so
    // releasing elsewhere gives none.
    if (press && pointer.eligibleForClick && FindHandler<IPointerClickHandler>(pointer.hover.Get()) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (pointer.dragging)
        Execute<IEndDragHandler>(pointer.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // The state is cleared after the callbacks, so IsPressed can still be true while they run.
    pointer.pressed = false;
    pointer.dragging = false;
    pointer.eligibleForClick = false;
    pointer.press.Reset();
    pointer.drag.Reset();
}

void EventSystem::ProcessNavigation() {
    SceneObject* selected = m_Selected.Get();
    if (!selected || !selected->activeInHierarchy())
        return;
    const auto* selectable = selected->GetComponent<Selectable>();
    if (selectable && selectable->navigation.mode == Navigation::Mode::Explicit) {
        const std::pair<KeyCode, Selectable*> moves[] = {
            {KeyCode::LeftArrow, selectable->FindSelectableOnLeft()},
            {KeyCode::RightArrow, selectable->FindSelectableOnRight()},
            {KeyCode::UpArrow, selectable->FindSelectableOnUp()},
            {KeyCode::DownArrow, selectable->FindSelectableOnDown()}};
        // The first pressed arrow with a usable neighbour wins, in the order listed. The return
        // allows one move per frame and keeps the old object from also getting a submit.
        for (const auto& [key, next] : moves)
            if (Input::GetKeyDown(key) && next && next->isActiveAndEnabled() && next->IsInteractable()) {
                SetSelectedGameObject(&next->sceneObject());
                return;
            }
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))
        Execute<ISubmitHandler>(selected, [](ISubmitHandler& h) { h.OnSubmit(); });
}

} // namespace hf
