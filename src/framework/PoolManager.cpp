#include "framework/PoolManager.h"

namespace hf {

AutoComponentPrefabPool<Poolable>& PoolManager::CreatePool(Poolable& prefab) {
    auto pool = std::make_unique<AutoComponentPrefabPool<Poolable>>(
        Ref<Poolable>(prefab), [this](const Ref<Poolable>& copy) { Initialize(copy); }, nullptr,
        prefab.initialPoolCapacity);
    m_InOrder.push_back(pool.get());
    return *m_Pools.emplace(&prefab, std::move(pool)).first->second;
}

void PoolManager::Start() {
    // A pool asked for before this start (by another component's Start) is kept.
    std::unordered_map<const Poolable*, bool> listed;
    for (const Ref<Poolable>& prefab : poolables) {
        if (!prefab)
            continue;
        if (listed[prefab.Get()])
            throw ArgumentError(
                "An item with the same key has already been added. Key: " + prefab->ToString(), "key");
        listed[prefab.Get()] = true;
        if (!FindPool(*prefab))
            CreatePool(*prefab);
    }
}

AutoComponentPrefabPool<Poolable>* PoolManager::FindPool(const Poolable& prefab) const {
    auto it = m_Pools.find(&prefab);
    return it == m_Pools.end() ? nullptr : it->second.get();
}

Poolable& PoolManager::GetPoolable(Poolable& prefab) {
    AutoComponentPrefabPool<Poolable>* pool = FindPool(prefab);
    if (!pool)
        pool = &CreatePool(prefab);
    Ref<Poolable> element = pool->Get();
    element->pool = pool;
    return *element;
}

void PoolManager::ReturnPoolable(Poolable& poolable) {
    if (!poolable.pool)
        throw InvalidOperationError("Trying to return an object that no pool handed out: " +
                                    poolable.ToString());
    poolable.pool->Return(Ref<Poolable>(poolable));
}

// Every copy there is may be back here at once: room for all of them is made as they are,
// so copies coming back never allocate.
void PoolManager::Initialize(const Ref<Poolable>& component) {
    transform().ReserveChildren(++m_Copies);
    component->transform().SetParent(&transform(), false);
}

} // namespace hf
