/*
 * Answers each request with the same configured object, so there is no choice to make and no state
 * to keep.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/action/HitObjectSpawner.h"

namespace hf {

class SingleHitObjectSpawner : public HitObjectSpawner {
public:
    Ref<SceneObject> objectToSpawn;

    SceneObject* GetObjectToInstantiate() override { return objectToSpawn.Get(); }
    void Reflect(FieldVisitor& v) override { v.Field("objectToSpawn", objectToSpawn); }
};

} // namespace hf
