#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace hf {

// What an animation curve drives. Transform properties are applied by the animation
// itself; the others go to components of the target object that implement IAnimatable.
enum class AnimatedProperty : std::uint8_t { Position, Rotation, Scale, Alpha, Color };

// A component whose state an animation curve can drive (a canvas group's alpha, a
// graphic's colour). Keeps the animation module free of the modules that own them.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void ApplyAnimatedValue(AnimatedProperty property, const Vector4& value) = 0;
};

} // namespace hf
