#pragma once

#include "framework/ComponentPool.h"
#include "framework/Poolable.h"
#include "framework/Singleton.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace hf {

// The scene's pools, one per poolable template. Every pooled copy lives as a child of
// this object and goes with the scene.
class PoolManager : public Singleton<PoolManager> {
public:
    // Templates whose pools are created when the scene starts. Designer data.
    std::vector<Ref<Poolable>> poolables;

    // A copy from the template's pool, creating the pool on first use.
    Poolable& GetPoolable(Poolable& poolablePrefab);
    void ReturnPoolable(Poolable& poolable);
    // Puts a new copy under this object, keeping its local position, rotation and scale.
    void Initialize(const Ref<Poolable>& component);

    // The pool of a template, or null.
    AutoComponentPrefabPool<Poolable>* FindPool(const Poolable& poolablePrefab) const;
    // Calls visit with every pool there is, in the order they were made, so that what
    // the visits do does not hang on where the templates lie in memory. A pool made
    // inside is visited too.
    template <class Visit> void ForEachPool(Visit&& visit) const {
        for (size_t i = 0; i < m_InOrder.size(); ++i)
            visit(*m_InOrder[i]);
    }

    void Reflect(FieldVisitor& v) override { v.Field("poolables", poolables); }

protected:
    void Start() override;

private:
    AutoComponentPrefabPool<Poolable>& CreatePool(Poolable& poolablePrefab);

    std::unordered_map<const Poolable*, std::unique_ptr<AutoComponentPrefabPool<Poolable>>> m_Pools;
    std::vector<AutoComponentPrefabPool<Poolable>*> m_InOrder; // the pools as they were made
    size_t m_Copies = 0;                                       // made by all pools
};

} // namespace hf
