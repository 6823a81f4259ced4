#pragma once

#include "engine/core/Math.h"

#include <span>

namespace hf {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0.0f};
    // Points from the other collider towards the receiving one.
    Vector3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// What a collision-enter notification tells the receiver about the other side. The
// contact list is valid during the notification only.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // its body, if any
    // Velocity of the other side relative to the receiver.
    Vector3 relativeVelocity{0.0f};
    std::span<const ContactPoint> contacts;
};

} // namespace hf
