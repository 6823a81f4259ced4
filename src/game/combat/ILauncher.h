#pragma once

#include "engine/core/Ref.h"

#include <span>

namespace hf {

class SceneObject;
class Targetable;

// Turns an ability's decision to attack into attack objects in the world. `attack` is a
// template: the launcher takes a copy of it for every shot.
class ILauncher {
public:
    virtual ~ILauncher() = default;
    // One attack at one enemy from one of the firing points.
    virtual void Launch(Targetable& enemy, const SceneObject& attack,
                        std::span<const Ref<SceneObject>> firingPoints) = 0;
    // Attacks at several enemies; the launcher decides how many it serves.
    virtual void Launch(std::span<Targetable* const> enemies, const SceneObject& attack,
                        std::span<const Ref<SceneObject>> firingPoints) = 0;
};

} // namespace hf
