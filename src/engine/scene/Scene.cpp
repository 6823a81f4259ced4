/*
 * Owns its objects in one vector and creates, finds, adopts and releases them. Each object stores
 * its own index there, which lets Release find it without a search; Adopt and Release must keep
 * the two in step.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Lifecycle.h"

namespace hf {

Scene::Scene(std::string name, bool live) : m_Name(std::move(name)), m_Live(live) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, Transform* parent, bool active) {
    auto owned = std::make_unique<SceneObject>(std::move(name), *this);
    SceneObject& object = *owned;
    // Set before the activity refresh below, so an object created inactive does not wake first.
    object.m_Active = active;
    Adopt(std::move(owned));
    if (parent)
        object.transform().SetParent(parent, false); // also refreshes activity
    else
        object.RefreshActiveInHierarchy();
    return object;
}

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : m_Objects)
        if (!o->transform().parent())
            roots.push_back(o.get());
    return roots;
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : m_Objects) {
        if (!o->IsAlive() || o->transform().parent() || o->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return o.get();
        // For "A/B/C" the root must be named A and its transform is asked for "B/C". If that
        // fails, the search goes on to the next root named A.
        if (Transform* t = o->transform().Find(path.substr(slash + 1)))
            return &t->sceneObject();
    }
    return nullptr;
}

void Scene::GoLive() {
    m_Live = true;
    for (SceneObject* root : rootObjects())
        root->RefreshActiveInHierarchy();
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->m_Scene = this;
    object->m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    const size_t index = object.m_SceneIndex;
    // Null when the stored index does not lead back to this object, and the vector is left alone.
    if (index >= m_Objects.size() || m_Objects[index].get() != &object)
        return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(m_Objects[index]);
    // Swap with the last so removal stays constant time.
    if (index + 1 != m_Objects.size()) {
        // Releasing index 1 of 4 moves the object at 3 to 1, so order is not kept.
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_SceneIndex = index;
    }
    m_Objects.pop_back();
    return owned;
}

} // namespace hf
