#pragma once

#include "engine/assets/LoadContext.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace hf {

class Component;
class Scene;
class SceneObject;
class Transform;

// Builds scene objects from their JSON description:
//   {"id": "spawner", "name": "Spawner", "layer": "Default", "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Rotator", "enabled": true, "rotationSpeed": [0, 1, 0]}],
//    "children": [...]}
// An entry with "prefab" instead copies that template and then applies the entry's
// name, transform, active flag and component fields on top.
class SceneLoader {
public:
    // Objects one file may make, template copies included: templates of templates
    // multiply, and a few lines of data must not ask for the whole memory.
    static constexpr size_t k_MaxObjects = 100000;

    explicit SceneLoader(LoadContext& context) : m_Context(context) {}

    SceneObject& BuildObject(const nlohmann::json& description, Scene& scene, Transform* parent);
    // Every object of {"objects": [...]}; references are resolved at the end, then each
    // component checks its data (Component::ValidateLoaded).
    void BuildScene(const nlohmann::json& file, Scene& scene);
    // Fails on the first component whose loaded data is unusable (Component::ValidateLoaded).
    void Validate(const std::vector<Component*>& components) const;

private:
    void ReadComponents(const nlohmann::json& list, SceneObject& object);
    void ReadTransform(const nlohmann::json& description, SceneObject& object);
    void CountObjects(size_t added);

    LoadContext& m_Context;
};

} // namespace hf
