#pragma once

#include "engine/scene/Component.h"
#include "framework/HitInfo.h"

namespace hf {

class SceneObject;

// Creates an effect object where a hit landed and hands it the hit.
class HitObjectSpawner : public Component {
public:
    virtual SceneObject* GetObjectToInstantiate() = 0;
    // Nothing when there is no template to copy.
    virtual void InstantiateHitObject(const HitInfo& hitInfo);
};

} // namespace hf
