/*
 * Splits the ghost's movement in two: Move stores the target and sets rotation and material at
 * once, while Update glides the position towards the target frame by frame. Initialize has to come
 * before Move, since it gathers the renderers whose material changes.
 */
#include "game/ui/TowerPlacementGhost.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/towers/Tower.h"

namespace hf {
namespace {

// Closer than this (squared world units) the ghost counts as arrived.
constexpr float k_ArrivedSqrDistance = 0.01f;

} // namespace

void TowerPlacementGhost::Reflect(FieldVisitor& v) {
    v.Field("dampSpeed", dampSpeed, k_SecondsRange);
    v.Field("material", material);
    v.Field("invalidPositionMaterial", invalidPositionMaterial);
}

void TowerPlacementGhost::Initialize(Tower& tower) {
    std::vector<MeshRenderer*> renderers;
    sceneObject().GetComponentsInChildren(renderers, true);
    m_MeshRenderers.assign(renderers.begin(), renderers.end());
    m_Controller.Reset(&tower);
    m_GhostCollider.Reset(GetComponent<Collider>());
    m_MoveVel = Vector3(0.0f);
    m_ValidPos = false;
}

void TowerPlacementGhost::Hide() {
    sceneObject().SetActive(false);
}

void TowerPlacementGhost::Show() {
    // Showing a visible ghost again must not reset it, or its next move would jump instead of
    // glide.
    if (sceneObject().activeSelf())
        return;
    sceneObject().SetActive(true);
    m_MoveVel = Vector3(0.0f);
    m_ValidPos = false;
}

void TowerPlacementGhost::Move(const Vector3& worldPosition, const Quaternion& rotation, bool validLocation) {
    m_TargetPosition = worldPosition;
    // m_ValidPos is not about validLocation: it tells whether a move has come since Initialize or
    // Show. The first one jumps, so the ghost does not slide in from an old place.
    if (!m_ValidPos) {
        m_ValidPos = true;
        transform().SetPosition(m_TargetPosition);
    }
    transform().SetRotation(rotation);
    Material* shown = validLocation ? material.Get() : invalidPositionMaterial.Get();
    if (!shown)
        return;
    for (const Ref<MeshRenderer>& renderer : m_MeshRenderers)
        if (MeshRenderer* r = renderer.Get())
            r->SetSharedMaterial(shown);
}

void TowerPlacementGhost::Update() {
    const Vector3 position = transform().position();
    const Vector3 offset = m_TargetPosition - position;
    // The limit is squared, so 0.01 means 0.1 world units. Within it the ghost stays put and loses
    // its velocity, and the next glide starts from rest.
    if (glm::dot(offset, offset) > k_ArrivedSqrDistance)
        transform().SetPosition(
            SmoothDamp(position, m_TargetPosition, m_MoveVel, dampSpeed, Time::Get().deltaTime));
    else
        m_MoveVel = Vector3(0.0f);
}

} // namespace hf
