#pragma once

#include "engine/render/Renderer.h"

#include <string>

namespace hf {

// Draws a mesh with the object's transform: a primitive by name ("cube", "sphere",
// "cylinder", "capsule", "cone", "plane", "quad", "disc", "torus") or an OBJ file
// under the assets folder ("meshes/Tower.obj").
class MeshRenderer : public Renderer {
public:
    std::string mesh = "cube";

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hf
