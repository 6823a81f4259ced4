#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/input/InputScheme.h"

#include <vector>

namespace hf {

// Keeps one of the schemes on its object switched on and hands control to another as
// soon as input for it arrives, so a device with a touch screen and a mouse follows
// whatever the player used last.
class InputSchemeSwitcher : public Component {
protected:
    void Awake() override;
    void Update() override;
    // While true no switch happens.
    virtual bool switchingSuspended() const { return false; }

    std::vector<Ref<InputScheme>> m_InputSchemes;
    Ref<InputScheme> m_DefaultScheme;
    Ref<InputScheme> m_CurrentScheme;
};

} // namespace hf
