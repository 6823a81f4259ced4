/*
 * Moves one marker object to the selected tower and hides it when the selection is cleared, driven
 * by GameUI's selectionChanged event from Start until OnDestroy.
 */
#include "game/ui/TowerSelectionMarker.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/towers/Tower.h"
#include "game/ui/GameUI.h"

namespace hf {

void TowerSelectionMarker::Reflect(FieldVisitor& v) {
    v.Field("marker", marker);
    v.Field("height", height, k_LengthRange);
}

void TowerSelectionMarker::Start() {
    // Hides the marker at once, since the event reports only later changes.
    OnSelectionChanged(nullptr);
    m_GameUI = GameUI::instance();
    if (m_GameUI)
        m_GameUI->selectionChanged.Subscribe(this, &TowerSelectionMarker::OnSelectionChanged);
}

void TowerSelectionMarker::OnDestroy() {
    if (m_GameUI)
        m_GameUI->selectionChanged.Unsubscribe(this, &TowerSelectionMarker::OnSelectionChanged);
}

void TowerSelectionMarker::OnSelectionChanged(Tower* tower) {
    SceneObject* ring = marker.Get();
    // Without a marker object, selection changes have no effect here.
    if (!ring)
        return;
    ring->SetActive(tower != nullptr);
    if (tower)
        ring->transform().SetPosition(tower->transform().position() + Vector3(0.0f, height, 0.0f));
}

} // namespace hf
