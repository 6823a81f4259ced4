/*
 * A rotationSpeed of 2 on one axis adds 120 degrees over 60 updates.
 */
#include "framework/Rotator.h"

#include "engine/scene/Transform.h"

namespace hf {

void Rotator::Update() {
    transform().SetLocalEulerAngles(transform().localEulerAngles() + rotationSpeed);
}

} // namespace hf
