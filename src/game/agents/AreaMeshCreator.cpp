/*
 * Gives random points inside a stored mesh and the world positions of its outline points. The two
 * are separate: sampling reads meshObject alone, while the outline points are the children of the
 * object that pointsCenter returns.
 */
#include "game/agents/AreaMeshCreator.h"

#include "engine/scene/Engine.h"

namespace hf {

Transform& AreaMeshCreator::pointsCenter() {
    if (SceneObject* parent = outSidePointsParent.Get())
        return parent->transform();
    SceneObject& points = sceneObject().scene().CreateObject("Points", &transform());
    // Turned about x so that the points' local x-y plane lies horizontal.
    points.transform().SetEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    outSidePointsParent.Reset(&points);
    return points.transform();
}

Vector3 AreaMeshCreator::GetRandomPointInside() const {
    return transform().TransformPoint(meshObject.RandomPointInMesh());
}

// May create the parent as a side effect, and then returns no points.
std::vector<Vector3> AreaMeshCreator::GetPoints() {
    return GetChildrenPositions(pointsCenter());
}

void AreaMeshCreator::ForcePointsFlat() {
    for (Transform* child : pointsCenter().children()) {
        Vector3 p = child->localPosition();
        // Under the parent that pointsCenter creates, local z is the vertical axis, so zero puts
        // the point in the parent's plane.
        p.z = 0.0f;
        child->SetLocalPosition(p);
    }
}

std::vector<Vector3> AreaMeshCreator::GetChildrenPositions(const Transform& parent) {
    std::vector<Vector3> positions;
    positions.reserve(parent.childCount());
    for (const Transform* child : parent.children())
        positions.push_back(child->position());
    return positions;
}

} // namespace hf
