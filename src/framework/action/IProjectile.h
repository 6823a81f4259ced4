#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace hf {

// A fired attack object whose body the physics world moves.
class IProjectile {
public:
    virtual ~IProjectile() = default;

    // Raised on every firing.
    Event<> fired;

    virtual void FireAtPoint(const Vector3& startPoint, const Vector3& targetPoint) = 0;
    virtual void FireInDirection(const Vector3& startPoint, const Vector3& fireVector) = 0;
    virtual void FireAtVelocity(const Vector3& startPoint, const Vector3& fireVelocity) = 0;
};

} // namespace hf
