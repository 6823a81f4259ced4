#pragma once

#include "engine/scene/Component.h"
#include "framework/HitInfo.h"

namespace hf {

// An effect object that learns about the hit it was spawned for.
class HitObject : public Component {
public:
    virtual void SetHitInfo(const HitInfo& hitInfo) = 0;
};

} // namespace hf
