#pragma once

#include "engine/scene/Component.h"

namespace hf {

// Spins its object: degrees added to the local Euler angles every frame. The step is
// per frame, not per second, so the spin follows the frame rate and goes on while paused.
class Rotator : public Component {
public:
    Vector3 rotationSpeed{0.0f};

    void Reflect(FieldVisitor& v) override { v.Field("rotationSpeed", rotationSpeed, {-3600, 3600}); }

protected:
    void Update() override;
};

} // namespace hf
