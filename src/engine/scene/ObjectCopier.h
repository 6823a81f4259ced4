#pragma once

namespace hf {

class Scene;
class SceneObject;
class Transform;

// Copies object hierarchies (template instantiation).
class ObjectCopier {
public:
    // A copy of `original` and its descendants in `scene`, under `parent` with the
    // original's local position, rotation and scale. Every component is created anew and
    // gets the original's designer fields; references that point inside the copied
    // hierarchy are re-targeted to the copy, others are kept. The copy's hooks run as it
    // becomes active.
    static SceneObject& Copy(const SceneObject& original, Scene& scene, Transform* parent);
};

} // namespace hf
