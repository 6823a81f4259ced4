/*
 * Fires homing shots along a raised facing and invokes the death event a set time after waves are
 * found running. A volley becomes a single shot at one random enemy. Separately from the firing,
 * OnEnable starts the life timer at once or waits for the level to reach a wave state, and Update
 * ticks it until it expires.
 */
#include "game/combat/SuperTowerLauncher.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/Targetable.h"
#include "framework/action/HomingLinearProjectile.h"
#include "game/combat/AttackAffector.h"
#include "game/combat/Targetter.h"
#include "game/level/LevelManager.h"

#include <cmath>

namespace hf {
namespace {

bool WavesRunning(LevelState state) {
    return state == LevelState::SpawningEnemies || state == LevelState::AllEnemiesSpawned;
}

} // namespace

void SuperTowerLauncher::Reflect(FieldVisitor& v) {
    HomingLauncher::Reflect(v);
    v.Field("towerLifeSpan", towerLifeSpan, k_SecondsRange);
    v.Field("fireVectorXRotationAdjustment", fireVectorXRotationAdjustment, {-90.0, 90.0});
    v.Field("death", death);
}

void SuperTowerLauncher::Launch(std::span<Targetable* const> enemies, const SceneObject& attack,
                                std::span<const Ref<SceneObject>> firingPoints) {
    if (enemies.empty())
        return;
    // One enemy is drawn for the whole volley, so the number of targets does not raise the number
    // of shots.
    Targetable* enemy = enemies[static_cast<std::size_t>(Random::Range(0, static_cast<int>(enemies.size())))];
    const SceneObject* point = GetRandomTransform(firingPoints);
    if (!enemy)
        return;
    SceneObject* copy = TakeCopy(attack);
    if (!copy)
        return;
    Launch(*enemy, *copy, point ? *point : sceneObject());
}

Vector3 SuperTowerLauncher::TiltedUp(const Vector3& forward, float degrees, const Vector3& fallbackAxis) {
    // Forward x up has no length when forward points straight up or down, so the caller's axis
    // stands in. With a level forward, 30 degrees gives a direction 30 degrees above the horizon.
    Vector3 axis = glm::cross(forward, Axis::Up);
    if (glm::length(axis) < 1e-6f)
        axis = fallbackAxis;
    // A right-hand turn about forward x up lifts forward towards up.
    return AngleAxis(degrees, glm::normalize(axis)) * forward;
}

void SuperTowerLauncher::Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) {
    HomingLinearProjectile* projectile = HomingOf(attack);
    if (!projectile)
        return;
    const Vector3 start = firingPoint.transform().position();
    // The aim only turns the muzzle effect; the shot itself leaves along the tilted facing and
    // relies on homing to reach the enemy.
    const Vector3 aim = LeadingPoint(*projectile, start, enemy);
    projectile->SetHomingTarget(&enemy);
    const AttackAffector* affector = attackAffector();
    const Targetter* targetter = affector ? affector->towerTargetter.Get() : nullptr;
    const SceneObject* turret = targetter ? targetter->turret.Get() : nullptr;
    // Without a turret the firing point's own facing serves.
    const Transform& facing = turret ? turret->transform() : firingPoint.transform();
    const Vector3 direction = TiltedUp(facing.forward(), fireVectorXRotationAdjustment, facing.right());
    projectile->FireInDirection(start, direction);
    PlayParticles(fireParticleSystem.Get(), start, aim);
}

void SuperTowerLauncher::OnEnable() {
    if (!LevelManager::instanceExists())
        return;
    LevelManager& level = *LevelManager::instance();
    // With waves already running there is no start to wait for, so the timer begins now and
    // nothing is subscribed.
    if (WavesRunning(level.levelState())) {
        StartLifeTimer();
        return;
    }
    level.levelStateChanged.Subscribe(this, &SuperTowerLauncher::OnLevelStateChanged);
    m_LevelManager.Reset(&level);
}

void SuperTowerLauncher::OnDisable() {
    // m_LevelManager is set only when OnEnable subscribed, so there is nothing to undo after an
    // immediate start.
    if (LevelManager* level = m_LevelManager.Get())
        level->levelStateChanged.Unsubscribe(this, &SuperTowerLauncher::OnLevelStateChanged);
    m_LevelManager.Reset();
}

void SuperTowerLauncher::OnLevelStateChanged(LevelState, LevelState current) {
    if (WavesRunning(current))
        StartLifeTimer();
}

void SuperTowerLauncher::StartLifeTimer() {
    // Replaces a timer still running, so the span counts from the latest call.
    m_LifeTimer = std::make_unique<Timer>(towerLifeSpan, [this] { OnLifeTimerElapsed(); });
}

void SuperTowerLauncher::Update() {
    // The life ends once: the timer goes after its callback has run, not inside it. A
    // later start of the waves brings a fresh one.
    if (m_LifeTimer && m_LifeTimer->Tick(Time::Get().deltaTime))
        m_LifeTimer.reset();
}

void SuperTowerLauncher::OnLifeTimerElapsed() {
    death.Invoke();
}

} // namespace hf
