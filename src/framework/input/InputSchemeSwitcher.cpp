/*
 * Turns off the schemes found on this object, starts the first default one, then asks the disabled
 * schemes each frame whether input for them has arrived. The old scheme is deactivated before the
 * new one is activated.
 */
#include "framework/input/InputSchemeSwitcher.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace hf {

void InputSchemeSwitcher::Awake() {
    std::vector<InputScheme*> schemes;
    sceneObject().GetComponents(schemes);
    for (InputScheme* scheme : schemes) {
        m_InputSchemes.emplace_back(scheme);
        scheme->Deactivate(nullptr);
    }
    for (InputScheme* scheme : schemes) {
        if (scheme->isDefault()) {
            m_DefaultScheme.Reset(scheme);
            break;
        }
    }
    // Without a default the schemes stay off until Update finds one that asks for control.
    if (!m_DefaultScheme) {
        Log::Error("[InputSchemeSwitcher] Default scheme not set.");
        return;
    }
    m_DefaultScheme->Activate(nullptr);
    m_CurrentScheme = m_DefaultScheme;
}

void InputSchemeSwitcher::Update() {
    if (switchingSuspended())
        return;
    for (const Ref<InputScheme>& ref : m_InputSchemes) {
        InputScheme* scheme = ref.Get();
        if (!scheme || scheme->enabled() || !scheme->shouldActivate())
            continue;
        InputScheme* previous = m_CurrentScheme.Get();
        if (previous)
            previous->Deactivate(scheme);
        scheme->Activate(previous);
        m_CurrentScheme.Reset(scheme);
        // One switch per frame: if two schemes ask, the earlier in the list wins.
        return;
    }
}

} // namespace hf
