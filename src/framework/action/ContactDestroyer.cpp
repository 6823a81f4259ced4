#include "framework/action/ContactDestroyer.h"

#include "engine/scene/SceneObject.h"
#include "framework/Poolable.h"

namespace hf {

void ContactDestroyer::OnCollisionEnter(const Collision&) {
    m_ContactPending = true;
}

// Physics-step hooks run before the next step, so a projectile that touched something
// never flies a second step.
void ContactDestroyer::FixedUpdate() {
    if (m_ContactPending)
        ReturnToPool();
}

void ContactDestroyer::Update() {
    if (m_ContactPending || transform().position().y < yDestroyPoint)
        ReturnToPool();
}

void ContactDestroyer::ReturnToPool() {
    m_ContactPending = false;
    if (sceneObject().activeInHierarchy())
        Poolable::TryPool(sceneObject());
}

} // namespace hf
