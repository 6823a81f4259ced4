#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace hf {

// One way of playing (touches, or keyboard and mouse). Exactly one scheme is on at a
// time; it does its work, subscriptions included, only while switched on.
class InputScheme : public Component {
public:
    // Input for this scheme arrived this frame.
    virtual bool shouldActivate() const = 0;
    // The scheme to start with.
    virtual bool isDefault() const = 0;
    virtual void Activate(InputScheme* previousScheme);
    virtual void Deactivate(InputScheme* nextScheme);

protected:
    // Subclasses that extend this call it first.
    void OnEnable() override;
    // Whether the key went down this frame, for this scheme: whatever switched it on this
    // frame (an unpause by Escape, say) has already used that frame's presses.
    bool KeyWentDown(KeyCode key) const;
    // Escape, or the device's back key.
    bool BackWentDown() const { return KeyWentDown(KeyCode::Escape) || KeyWentDown(KeyCode::Back); }

private:
    std::int64_t m_EnabledFrame = -1;
};

} // namespace hf
