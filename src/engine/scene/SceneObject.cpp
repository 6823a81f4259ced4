#include "engine/scene/SceneObject.h"

#include "engine/core/Errors.h"
#include "engine/scene/ChangeClock.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace hf {

SceneObject::SceneObject(std::string name, Scene& scene) : m_Name(std::move(name)), m_Scene(&scene) {}

// Objects are freed a whole detached subtree or a whole scene at a time, so the
// destructor never needs to unlink itself from relatives.
SceneObject::~SceneObject() {
    ChangeClock::Forget(*this);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRangeError("layer", "A layer must be between 0 and 31.");
    m_Layer = layer;
    ChangeClock::TickSettings(*this);
}

void SceneObject::SetActive(bool active) {
    if (m_Active == active)
        return;
    m_Active = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    Lifecycle::Current().RefreshActivity(*this);
}

void SceneObject::OnParentChanged() {
    // An object moved under a parent of another scene now belongs to that scene.
    if (Transform* parent = m_Transform.parent(); parent && &parent->sceneObject().scene() != m_Scene) {
        std::vector<SceneObject*> subtree;
        ForEachInSubtree([&](SceneObject& o) { subtree.push_back(&o); });
        Scene& target = parent->sceneObject().scene();
        for (SceneObject* o : subtree) {
            target.Adopt(o->m_Scene->Release(*o));
            o->m_Scene = &target;
        }
    }
    RefreshActiveInHierarchy();
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component)
        throw ArgumentNullError("component");
    if (!IsAlive())
        throw InvalidOperationError("Cannot add a component to a destroyed object.");
    component->m_Object = this;
    Component& added = *component;
    m_ComponentHooks |= added.m_Hooks;
    m_Components.push_back(std::move(component));
    Lifecycle::Current().OnComponentAdded(added);
    return added;
}

} // namespace hf
