#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/MeshObject.h"

#include <vector>

namespace hf {

// The polygonal area of a path node: the stored triangles for sampling, and the
// outline points they were authored from.
class AreaMeshCreator : public Component {
public:
    MeshObject meshObject;
    Ref<SceneObject> outSidePointsParent;

    // The parent of the outline points, created (flat, under this object) when missing.
    Transform& pointsCenter();
    // A uniformly distributed point of the area, in world space.
    Vector3 GetRandomPointInside() const;
    std::vector<Vector3> GetPoints();
    void ForcePointsFlat();
    static std::vector<Vector3> GetChildrenPositions(const Transform& parent);

    void Reflect(FieldVisitor& v) override {
        v.Field("meshObject", meshObject);
        v.Field("outSidePointsParent", outSidePointsParent);
    }
};

} // namespace hf
