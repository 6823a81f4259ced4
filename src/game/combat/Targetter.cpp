/*
 * Tracks the targets that enter and leave a trigger volume, settles on one of them and turns a
 * turret. Trigger callbacks fill the in-range list and subscribe to each listed target's removal,
 * so a target drops out by leaving either the volume or play. Update counts down the search timer,
 * takes the nearest entry when nothing is held, and then aims. Once the current target is lost, a
 * later Update may search again, and the turret waits before it idles.
 */
#include "game/combat/Targetter.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <limits>

namespace hf {
namespace {

float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// Min first, then max, so a range written the wrong way round still gives a value.
float ClampToRange(float value, const Vector2& range) {
    if (value < range.x)
        return range.x;
    if (value > range.y)
        return range.y;
    return value;
}

} // namespace

void Targetter::Reflect(FieldVisitor& v) {
    v.Field("turret", turret);
    v.Field("turretXRotationRange", turretXRotationRange);
    v.Field("onlyYTurretRotation", onlyYTurretRotation);
    v.Field("searchRate", searchRate);
    v.Field("idleRotationSpeed", idleRotationSpeed);
    v.Field("idleCorrectionTime", idleCorrectionTime);
    v.Field("attachedCollider", attachedCollider);
    v.Field("idleWaitTime", idleWaitTime);
}

float Targetter::effectRadius() const {
    const Collider* collider = attachedCollider.Get();
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider))
        return sphere->radius();
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider))
        return capsule->radius();
    return 0.0f;
}

// Listeners are cleared before the current target is let go, and no event is raised for the loss.
// The entries in m_Watched stay, so a later removal still finds its subscription recorded.
void Targetter::ResetTargetter() {
    m_TargetsInRange.clear();
    targetEntersRange.Clear();
    targetExitsRange.Clear();
    acquiredTarget.Clear();
    lostTarget.Clear();
    m_CurrrentTargetable.Reset();
    if (SceneObject* t = turret.Get())
        t->transform().SetLocalRotation(glm::identity<Quaternion>());
}

bool Targetter::IsTargetableValid(const Targetable* targetable) const {
    if (!targetable || !targetable->IsAlive())
        return false;
    const IAlignmentProvider* other = const_cast<Targetable*>(targetable)->configuration.alignmentProvider();
    const IAlignmentProvider* own = m_Alignment.Get();
    return !other || !own || own->CanHarm(other);
}

void Targetter::Awake() {
    m_TargetsInRange.reserve(k_ExpectedTargets);
    m_Watched.reserve(k_ExpectedTargets);
    // The owning ability subscribes again each time it is set up (an agent's, in each life).
    for (Event<Targetable&>* event : {&targetEntersRange, &targetExitsRange, &acquiredTarget})
        event->Reserve(1);
    lostTarget.Reserve(1);
}

void Targetter::OnTriggerEnter(Collider& other) {
    Targetable* target = other.sceneObject().GetComponent<Targetable>();
    if (!IsTargetableValid(target))
        return;
    Watch(*target);
    m_TargetsInRange.emplace_back(target);
    targetEntersRange.Raise(*target);
}

void Targetter::OnTriggerExit(Collider& other) {
    Targetable* target = other.sceneObject().GetComponent<Targetable>();
    if (!IsTargetableValid(target))
        return;
    // Every target listed here is watched, and a target's removal from play drops every
    // watcher: a target nobody watches (one leaving play, as pooled agents do) is looked
    // for in neither list.
    const bool watched = target->removed.HasSubscribers();
    if (watched)
        RemoveFirst(*target);
    targetExitsRange.Raise(*target);
    if (m_CurrrentTargetable.Get() == target)
        OnTargetRemoved(*target);
    else if (watched)
        StopWatching(*target);
}

void Targetter::OnTargetRemoved(DamageableBehaviour& target) {
    StopWatching(target);
    if (Targetable* current = m_CurrrentTargetable.Get(); current && current == &target) {
        // Raised while the current target is still set, so a listener's GetTarget returns the one
        // being lost; it is reset only afterwards.
        lostTarget.Raise();
        RemoveFirst(*current);
        m_CurrrentTargetable.Reset();
        // The idle pitch correction starts over from a zero share, so the first idle frame leaves
        // the pitch where aiming left it.
        m_XRotationCorrectionTime = 0.0f;
        return;
    }
    RemoveFirst(target);
}

void Targetter::Watch(Targetable& target) {
    target.removed.Subscribe(this, &Targetter::OnTargetRemoved);
    m_Watched.emplace_back(&target);
}

// Removes one record and one subscription together, then stops: a target watched twice stays
// watched once, and m_Watched keeps matching the subscriptions.
void Targetter::StopWatching(DamageableBehaviour& target) {
    for (size_t i = 0; i < m_Watched.size(); ++i)
        if (m_Watched[i].Raw() == &target) {
            m_Watched.erase(i);
            target.removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
            return;
        }
}

// Two entries are the same target when they share a health model, which each behaviour
// embeds: comparing the behaviours' addresses says the same without touching either.
void Targetter::RemoveFirst(const DamageableBehaviour& target) {
    for (size_t i = 0; i < m_TargetsInRange.size(); ++i)
        if (static_cast<const DamageableBehaviour*>(m_TargetsInRange[i].Raw()) == &target) {
            m_TargetsInRange.erase(i);
            return;
        }
}

Targetable* Targetter::GetNearestTargetable() {
    float best = std::numeric_limits<float>::max();
    Targetable* nearest = nullptr;
    const Vector3 here = transform().position();
    // Walking backwards lets an erase leave the indices still to be visited untouched, and testing
    // before the decrement ends the loop at 0 without wrapping the unsigned index. With distances
    // 5, 3, 3 the last entry is met first and the strict comparison keeps it.
    for (size_t i = m_TargetsInRange.size(); i-- > 0;) {
        Targetable* entry = m_TargetsInRange[i].Get();
        if (!entry || entry->isDead()) {
            m_TargetsInRange.erase(i);
            continue;
        }
        const float distance = glm::distance(here, entry->position());
        if (distance < best) {
            best = distance;
            nearest = entry;
        }
    }
    return nearest;
}

void Targetter::Start() {
    m_SearchTimer = searchRate;
    m_WaitTimer = idleWaitTime;
}

void Targetter::Update() {
    m_SearchTimer -= Time::Get().deltaTime;
    // Only a success refills the timer, so a search that finds nothing may be repeated in the next
    // frame. With searchRate 0.5, a target taken at 2.0 s and lost at 2.2 s can be replaced from
    // about 2.5 s on.
    if (m_SearchTimer <= 0.0f && !m_CurrrentTargetable && !m_TargetsInRange.empty()) {
        m_CurrrentTargetable.Reset(GetNearestTargetable());
        if (Targetable* target = m_CurrrentTargetable.Get()) {
            acquiredTarget.Raise(*target);
            m_SearchTimer = searchRate;
        }
    }
    AimTurret();
}

void Targetter::AimTurret() {
    SceneObject* turretObject = turret.Get();
    if (!turretObject)
        return;
    Transform& pivot = turretObject->transform();
    const float dt = Time::Get().deltaTime;
    if (Targetable* target = m_CurrrentTargetable.Get()) {
        // Refilled in each frame with a target, so the idle wait counts from the loss.
        m_WaitTimer = idleWaitTime;
        const Vector3 from = pivot.position();
        Vector3 aim = target->position();
        if (onlyYTurretRotation)
            aim.y = from.y;
        Vector3 euler = QuaternionToEuler(LookRotation(aim - from, Axis::Up));
        // A pitch of 340 wraps to -20, which the default range of 0 to 359 lifts to 0; 30 passes
        // unchanged. Without the wrap, 340 would pass as it is.
        euler.x = ClampToRange(Wrap180(euler.x), turretXRotationRange);
        pivot.SetRotation(EulerToQuaternion(euler));
        return;
    }
    if (m_WaitTimer > 0.0f) {
        m_WaitTimer -= dt;
        // The spin is drawn once, as the wait ends, and kept for this idle spell: at a speed of 39
        // a random 0.25 gives -19.5 degrees per second.
        if (m_WaitTimer <= 0.0f)
            m_CurrentRotationSpeed = idleRotationSpeed * (Random::value() * 2.0f - 1.0f);
        return;
    }
    Vector3 euler = pivot.eulerAngles();
    // Wrapping first makes the return to level take the short way: 350 becomes -10 and rises
    // towards 0. At a share of 0.25 the step below takes -10 to -7.5.
    euler.x = Wrap180(euler.x);
    euler.x += (0.0f - euler.x) * Clamp01(m_XRotationCorrectionTime);
    // A correction time of 0 or less would divide by zero: the pitch is simply corrected.
    m_XRotationCorrectionTime =
        idleCorrectionTime > 0.0f ? Clamp01((m_XRotationCorrectionTime + dt) / idleCorrectionTime) : 1.0f;
    euler.y += m_CurrentRotationSpeed * dt;
    pivot.SetEulerAngles(euler);
}

float Targetter::Wrap180(float angle) {
    // fmod keeps the sign of the angle, so both sides need a test: 190 becomes -170, -190 becomes
    // 170 and 725 becomes 5. Exactly 180 and -180 stay as they are.
    const float a = std::fmod(angle, 360.0f);
    if (a < -180.0f)
        return a + 360.0f;
    if (a > 180.0f)
        return a - 360.0f;
    return a;
}

void Targetter::OnDestroy() {
    // Targets outlive this component (pooled agents come back), and their removal would
    // otherwise call into freed memory.
    for (const Ref<DamageableBehaviour>& watched : m_Watched)
        if (DamageableBehaviour* target = watched.Get())
            target->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
    ReleaseStorage(m_Watched);
    ReleaseStorage(m_TargetsInRange);
    m_CurrrentTargetable.Reset();
}

} // namespace hf
