#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace hf {

// A fresh run starts from released keys and no touches, whatever an earlier run left.
InputSystem::InputSystem() {
    Input::state().Clear();
}

void InputSystem::AddSource(IInputSource& source) {
    m_Sources.push_back(&source);
}

void InputSystem::RemoveSource(IInputSource& source) {
    std::erase(m_Sources, &source);
}

void InputSystem::BeginFrame() {
    InputState& state = Input::state();
    state.BeginFrame();
    const double now = Time::Get().unscaledTime;
    for (IInputSource* source : m_Sources)
        source->Feed(state, now);
}

} // namespace hf
