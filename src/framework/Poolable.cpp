/*
 * Takes objects from pools and gives them back, falling back to plain copies and destruction where
 * no pool applies.
 */
#include "framework/Poolable.h"

#include "framework/PoolManager.h"

namespace hf {

void Poolable::Repool() {
    if (!pool)
        throw InvalidOperationError("Trying to return an object that no pool handed out: " + ToString());
    if (PoolManager::instanceExists())
        transform().SetParent(&PoolManager::instance()->transform(), false);
    // pool stays set after a release, so a second call passes the null test above and is left to
    // Return to refuse.
    pool->Return(Ref<Poolable>(this));
}

void Poolable::TryPool(SceneObject& object) {
    Poolable* poolable = object.GetComponent<Poolable>();
    if (poolable && poolable->pool && PoolManager::instanceExists())
        poolable->Repool();
    else
        Destroy(object);
}

SceneObject& Poolable::TryGetPoolable(const SceneObject& prefab) {
    Poolable* poolable = prefab.GetComponent<Poolable>();
    if (poolable && PoolManager::instanceExists())
        return PoolManager::instance()->GetPoolable(*poolable).sceneObject();
    return Instantiate(prefab);
}

} // namespace hf
