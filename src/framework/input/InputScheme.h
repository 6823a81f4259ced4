#pragma once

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
    // Whatever switched this scheme on this frame (an unpause by Escape, say) has
    // already used this frame's key presses, so the scheme must not act on them again.
    bool switchedOnThisFrame() const;

private:
    std::int64_t m_EnabledFrame = -1;
};

} // namespace hf
