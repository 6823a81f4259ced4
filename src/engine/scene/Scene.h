#pragma once

#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// A set of scene objects that is loaded and unloaded together. Objects of a scene that
// is not live (one being built, or the template store) are never active in the
// hierarchy, so none of their hooks run.
class Scene {
public:
    explicit Scene(std::string name, bool live = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    bool isLive() const { return m_Live; }

    // A new object under `parent` (keeping local values) or at the root.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true);

    std::vector<SceneObject*> rootObjects() const;
    size_t objectCount() const { return m_Objects.size(); }
    // The first root object with this name, or a path "Root/Child/...".
    SceneObject* Find(std::string_view path) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : m_Objects)
            if (o->IsAlive() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& o : m_Objects)
            if (o->IsAlive() && (includeInactive || o->activeInHierarchy()))
                o->GetComponents(out);
    }

private:
    friend class Lifecycle;
    friend class SceneManager;
    friend class SceneObject;

    // Makes the scene live and activates its root objects (Awake and OnEnable run).
    void GoLive();
    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);

    std::string m_Name;
    bool m_Live;
    std::vector<std::unique_ptr<SceneObject>> m_Objects; // every object of the scene
};

} // namespace hf
