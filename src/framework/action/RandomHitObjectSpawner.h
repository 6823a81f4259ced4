/*
 * Answers each request with a fresh draw by weight from a reflected list, or with null when the
 * list is empty.
 */
#pragma once

#include "framework/action/HitObjectSpawner.h"
#include "framework/action/WeightedObjectList.h"

namespace hf {

class RandomHitObjectSpawner : public HitObjectSpawner {
public:
    WeightedObjectList objectList;

    SceneObject* GetObjectToInstantiate() override { return objectList.WeightedSelection(); }
    void Reflect(FieldVisitor& v) override { v.Field("objectList", objectList); }
};

} // namespace hf
