#pragma once

#include "engine/core/Ray.h"

#include <cmath>

namespace hf {

// An infinite plane: the points p with dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // The plane through `point` with the given (unit) normal.
    Plane(const Vector3& inNormal, const Vector3& point)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, point)) {}

    // Where the ray crosses the plane, as a distance along it. False when the ray runs
    // parallel to the plane or crosses it behind its origin (`enter` is then 0 or the
    // negative distance).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        const float height = -glm::dot(ray.origin, normal) - distance;
        if (std::abs(along) < 1e-12f) {
            enter = 0.0f;
            return false;
        }
        enter = height / along;
        return enter > 0.0f;
    }
};

} // namespace hf
