#pragma once

#include "engine/core/EntryList.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "framework/Targetable.h"

namespace hf {

// The sensing half of an ability: keeps the valid targets inside its trigger volume (a
// sphere or capsule on its own object), holds one current target until it leaves the
// range or play, and turns an optional turret towards it or lets it idle. Searches are
// rate-limited: one runs only while nothing is held and the search timer has run out.
class Targetter : public Component {
public:
    Event<Targetable&> targetEntersRange;
    Event<Targetable&> targetExitsRange;
    Event<Targetable&> acquiredTarget;
    Event<> lostTarget;

    // The part of the model that faces the target.
    Ref<SceneObject> turret;
    // Allowed pitch while aiming, in degrees after wrapping to -180 .. 180.
    Vector2 turretXRotationRange{0.0f, 359.0f};
    // Aim as if the target were at the turret's own height.
    bool onlyYTurretRotation = false;
    // Seconds between searches after a success; also the delay before the first.
    float searchRate = 0.0f;
    float idleRotationSpeed = 39.0f;
    float idleCorrectionTime = 2.0f;
    Ref<Collider> attachedCollider;
    float idleWaitTime = 2.0f;

    // The owner's side; set by the owning ability. None accepts every target.
    const IAlignmentProvider* alignment() const { return m_Alignment.Get(); }
    void SetAlignment(const IAlignmentProvider* value) { m_Alignment.Reset(value); }

    // The radius of a sphere or capsule range, else 0.
    float effectRadius() const;
    Targetable* GetTarget() const { return m_CurrrentTargetable.Get(); }
    // The live list of targets in range, in order of entry.
    std::span<const Ref<Targetable>> GetAllTargets() const { return m_TargetsInRange.items(); }
    // Forgets the targets and every listener of the four events.
    void ResetTargetter();
    virtual bool IsTargetableValid(const Targetable* targetable) const;
    // The nearest entry (among equals the one that entered last); drops destroyed and dead entries.
    virtual Targetable* GetNearestTargetable();
    virtual void AimTurret();
    // The angle wrapped to -180 .. 180.
    static float Wrap180(float angle);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTargetRemoved(DamageableBehaviour& target);
    void Watch(Targetable& target);
    // Drops one subscription to the target's removal, if this targetter holds one.
    void StopWatching(DamageableBehaviour& target);
    void RemoveFirst(const DamageableBehaviour& target);

    // Room made when the component is, for a crowd this large in range. The lists grow
    // into, and go back to, the storage all shared lists draw on, so towers whose crowds
    // outgrow their lists take what others have given back.
    static constexpr size_t k_ExpectedTargets = 256;

    // Both lists are in order of entry, and targets mostly leave in that order, so the one
    // leaving is found near the front and taken out there.
    EntryList<Ref<Targetable>> m_TargetsInRange;
    // One entry per subscription to a target's `removed`, whether or not the target is
    // still listed, so every one of them can be dropped when this component goes.
    EntryList<Ref<DamageableBehaviour>> m_Watched;
    float m_SearchTimer = 0.0f;
    float m_WaitTimer = 0.0f;
    Ref<Targetable> m_CurrrentTargetable;
    float m_XRotationCorrectionTime = 0.0f;
    float m_CurrentRotationSpeed = 0.0f;
    Ref<const IAlignmentProvider> m_Alignment;
};

} // namespace hf
