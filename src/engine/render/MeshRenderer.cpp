/*
 * Adds the mesh name ahead of the shared renderer fields, and registers with the render system on
 * enable and unregisters on disable, if one exists.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"

namespace hf {

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Field("mesh", mesh);
    Renderer::Reflect(v);
}

void MeshRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find())
        system->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find())
        system->Unregister(*this);
}

} // namespace hf
