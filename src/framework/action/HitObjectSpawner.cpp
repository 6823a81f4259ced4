/*
 * Copies the template a subclass supplies, places it at the hit and hands the hit to the
 * HitObjects in its hierarchy.
 */
#include "framework/action/HitObjectSpawner.h"

#include "engine/scene/Engine.h"
#include "framework/action/HitObject.h"

#include <vector>

namespace hf {

void HitObjectSpawner::InstantiateHitObject(const HitInfo& hitInfo) {
    SceneObject* original = GetObjectToInstantiate();
    if (!original)
        return;
    SceneObject& copy = Instantiate(*original);
    copy.transform().SetPositionAndRotation(hitInfo.damagePoint(), glm::identity<Quaternion>());
    // The copy is already in place here, so a SetHitInfo implementation can rely on its position.
    std::vector<HitObject*> hitObjects;
    copy.GetComponentsInChildren(hitObjects);
    for (HitObject* hitObject : hitObjects)
        hitObject->SetHitInfo(hitInfo);
}

} // namespace hf
