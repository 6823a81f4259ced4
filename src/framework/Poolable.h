#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pool.h"

namespace hf {

// Marks a template as poolable and lets any code release an object without knowing
// whether it came from a pool.
class Poolable : public Component {
public:
    // Copies made when the template's pool is created. Designer data.
    std::int32_t initialPoolCapacity = 10;
    // The pool that last handed this copy out; stays set after release.
    Pool<Ref<Poolable>>* pool = nullptr;

    // Back under the pool manager (local values kept), then returned to its pool.
    virtual void Repool();

    // Repools a pooled copy when a pool manager exists; destroys anything else.
    static void TryPool(SceneObject& object);
    // A pooled copy of the template when it is poolable and a pool manager exists,
    // otherwise a fresh copy.
    static SceneObject& TryGetPoolable(const SceneObject& prefab);
    template <class T> static T* TryGetPoolable(const SceneObject& prefab) {
        return TryGetPoolable(prefab).GetComponent<T>();
    }

    void Reflect(FieldVisitor& v) override {
        v.Field("initialPoolCapacity", initialPoolCapacity, {0, 10000});
    }
};

} // namespace hf
