/*
 * Turns the ranges of a tower's current level into coloured discs. SetupRadiusVisualizers gets
 * radius and colour pairs from RangesOf and dresses one pooled disc per pair, making a new disc
 * only when its slot is empty. HideRadiusVisualizers switches the discs off but keeps them in the
 * pool. Setup touches only the slots it fills, so discs left from a tower with more ranges stay as
 * they are until Hide is called.
 */
#include "game/ui/RadiusVisualizerController.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Affector.h"
#include "game/combat/ITowerRadiusProvider.h"
#include "game/towers/Tower.h"

namespace hf {
namespace {

// Whether the object and its parents up to `root` are switched on.
bool ActiveBelow(const SceneObject& object, const SceneObject& root) {
    // The root's own switch is tested before the walk stops there; parents above it do not count.
    // If the root is never met, the whole parent chain decides.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->sceneObject().activeSelf())
            return false;
        if (&t->sceneObject() == &root)
            return true;
    }
    return true;
}

} // namespace

void RadiusVisualizerController::Reflect(FieldVisitor& v) {
    v.Field("radiusVisualizerPrefab", radiusVisualizerPrefab);
    v.Field("radiusVisualizerHeight", radiusVisualizerHeight, {-100, 100});
    v.Field("localEuler", localEuler, {-3600, 3600});
}

std::vector<RadiusVisualizerController::Range> RadiusVisualizerController::RangesOf(const TowerLevel& level) {
    // The level's abilities that have a range, in hierarchy order. Read from the library's
    // templates too, which are not in play, so activity counts below the level only.
    std::vector<Affector*> abilities;
    level.sceneObject().GetComponentsInChildren(abilities, true);
    std::vector<Range> ranges;
    for (const Affector* ability : abilities) {
        const auto* provider = dynamic_cast<const ITowerRadiusProvider*>(ability);
        if (!provider || !ability->enabled() || !ActiveBelow(ability->sceneObject(), level.sceneObject()))
            continue;
        // A radius of zero or less gives no entry, so an index in the result need not match the
        // ability's index.
        if (const float radius = provider->effectRadius(); radius > 0.0f)
            ranges.push_back({radius, provider->effectColor()});
    }
    return ranges;
}

void RadiusVisualizerController::SetupRadiusVisualizers(const Tower& tower, Transform* parent) {
    const int current = tower.currentLevel();
    if (current < 0 || current >= static_cast<int>(tower.levels.size()) ||
        !tower.levels[static_cast<size_t>(current)])
        return;
    const std::vector<Range> ranges = RangesOf(*tower.levels[static_cast<size_t>(current)]);
    if (ranges.empty() || !radiusVisualizerPrefab)
        return;
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (m_RadiusVisualizers.size() < i + 1)
            m_RadiusVisualizers.emplace_back();
        // A disc that went with a destroyed ghost or tower is made afresh.
        Ref<SceneObject>& slot = m_RadiusVisualizers[i];
        if (!slot)
            slot.Reset(&Instantiate(*radiusVisualizerPrefab, &transform()));
        SceneObject& disc = *slot;
        disc.SetActive(true);
        disc.transform().SetParent(parent ? parent : &tower.transform(), false);
        // The prefab has diameter 1, so the scale is the diameter itself: a radius of 2.5 gives a
        // scale of 5.
        const float diameter = 2.0f * ranges[i].radius;
        // Position, scale and rotation are all written after the change of parent, so nothing
        // carries over from the disc's previous place.
        disc.transform().SetLocalPosition({0.0f, radiusVisualizerHeight, 0.0f});
        disc.transform().SetLocalScale(Vector3(diameter));
        disc.transform().SetLocalEulerAngles(localEuler);
        if (auto* renderer = disc.GetComponentInChildren<Renderer>(true))
            renderer->material().color = ranges[i].color;
    }
}

void RadiusVisualizerController::HideRadiusVisualizers() {
    // Back under this controller, the discs no longer go with the ghost or tower they lay under
    // when that is destroyed.
    for (const Ref<SceneObject>& disc : m_RadiusVisualizers)
        if (disc) {
            disc->transform().SetParent(&transform(), false);
            disc->SetActive(false);
        }
}

} // namespace hf
