#pragma once

#include "engine/scene/Component.h"

namespace hf {

// Returns a projectile to its pool after any contact, or when it falls below a height.
// A contact is heard by every component of the projectile and of the body it hit (its
// damage, its blast, its effects) before the projectile goes: the return waits for the
// end of the physics step's notifications.
class ContactDestroyer : public Component {
public:
    float yDestroyPoint = -50.0f;

    // Back to the pool now, if still in play.
    void ReturnToPool();

    void Reflect(FieldVisitor& v) override { v.Field("yDestroyPoint", yDestroyPoint, {-1.0e6, 1.0e6}); }

protected:
    void OnEnable() override { m_ContactPending = false; }
    void OnCollisionEnter(const Collision& collision) override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool m_ContactPending = false;
};

} // namespace hf
