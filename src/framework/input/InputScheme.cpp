/*
 * Turns a scheme on or off through its enabled flag and notes the frame in OnEnable, so that
 * KeyWentDown ignores key presses during that frame.
 */
#include "framework/input/InputScheme.h"

#include "engine/core/Time.h"

namespace hf {

void InputScheme::Activate(InputScheme* /*previousScheme*/) {
    if (!enabled())
        SetEnabled(true);
}

void InputScheme::Deactivate(InputScheme* /*nextScheme*/) {
    if (enabled())
        SetEnabled(false);
}

void InputScheme::OnEnable() {
    m_EnabledFrame = Time::Get().frameCount;
}

bool InputScheme::KeyWentDown(KeyCode key) const {
    return m_EnabledFrame != Time::Get().frameCount && Input::GetKeyDown(key);
}

} // namespace hf
