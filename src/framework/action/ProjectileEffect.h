#pragma once

#include "engine/scene/Component.h"

namespace hf {

class IProjectile;
class PoolableEffect;
class SelfDestroyTimer;

// A trail that follows a projectile from its firing, taken from the effect's pool, and
// fades out on its own timer once the projectile goes back to its pool.
class ProjectileEffect : public Component {
public:
    Ref<SceneObject> effectPrefab;
    // What the effect follows; the projectile itself when unset.
    Ref<SceneObject> followTransform;

    void Reflect(FieldVisitor& v) override {
        v.Field("effectPrefab", effectPrefab);
        v.Field("followTransform", followTransform);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFired();

    Ref<SceneObject> m_SpawnedEffect;
    Ref<SelfDestroyTimer> m_DestroyTimer;
    Ref<PoolableEffect> m_Resetter;
    IProjectile* m_Projectile = nullptr;
};

} // namespace hf
