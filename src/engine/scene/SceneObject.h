#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace hf {

class Scene;

// A node of a scene: name, layer, active flag, transform and components.
// Create objects through a Scene or by copying a template; never with new.
class SceneObject final : public Object {
public:
    SceneObject(std::string name, Scene& scene);
    ~SceneObject() override;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int layer() const { return m_Layer; }
    void SetLayer(int layer);
    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    Scene& scene() const { return *m_Scene; }

    bool activeSelf() const { return m_Active; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    // Activating runs Awake (first time) and OnEnable on the subtree's enabled components;
    // deactivating runs OnDisable and ends their routines.
    void SetActive(bool active);

    template <class T, class... A> T& AddComponent(A&&... args) {
        return static_cast<T&>(AddComponent(Component::Create<T>(std::forward<A>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // The first live component that is a T. The last two types found are remembered, so
    // asking again (a tower's range for each agent it meets) skips the search.
    template <class T> T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Found& found : m_Found)
            if (found.type == type && found.owner->IsAlive())
                return static_cast<T*>(found.component);
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
                m_Found[m_NextFound] = {type, const_cast<std::remove_cv_t<T>*>(t), c.get()};
                m_NextFound = (m_NextFound + 1) % m_Found.size();
                return t;
            }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
                out.push_back(t);
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const Transform* child : m_Transform.children())
            if (T* t = child->sceneObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy)
            return;
        GetComponents(out);
        for (const Transform* child : m_Transform.children())
            child->sceneObject().GetComponentsInChildren(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &m_Transform; t; t = t->parent())
            if (T* found = t->sceneObject().GetComponent<T>())
                return found;
        return nullptr;
    }

    // Calls f on this object and every descendant, parents before children.
    template <class F> void ForEachInSubtree(F&& f) {
        f(*this);
        for (Transform* child : m_Transform.children())
            child->sceneObject().ForEachInSubtree(f);
    }

    std::span<const std::unique_ptr<Component>> components() const { return m_Components; }
    std::string ToString() const override { return m_Name + " (SceneObject)"; }

private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class ObjectCopier;
    friend class ChangeClock;
    friend class ComponentHooks;

    void OnParentChanged();
    void RefreshActiveInHierarchy();
    // A component leaving the list may have been found: what was found is forgotten.
    void ForgetFound() { m_Found = {}; }

    struct Found {
        const std::type_info* type = nullptr;
        void* component = nullptr; // the component as the type asked for
        const Component* owner = nullptr;
    };

    std::string m_Name;
    int m_Layer = 0;
    bool m_Active = true;
    bool m_ActiveInHierarchy = false;
    bool m_DestroyRequested = false;
    Scene* m_Scene;
    size_t m_SceneIndex = 0;
    std::uint32_t m_ChangeSlot = 0; // 1 + its place in the clock's list of changed objects
    Transform m_Transform{*this};
    std::vector<std::unique_ptr<Component>> m_Components;
    std::uint8_t m_ComponentHooks = 0; // every hook any of its components' types has had
    mutable std::array<Found, 2> m_Found{};
    mutable size_t m_NextFound = 0;
};

template <class T> T* Component::GetComponent() const {
    return m_Object->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_Object->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return m_Object->GetComponentInParent<T>();
}

} // namespace hf
