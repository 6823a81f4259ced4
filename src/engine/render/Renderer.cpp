/*
 * Switches a renderer between a shared material and a private copy, which takes precedence while
 * it exists.
 */
#include "engine/render/Renderer.h"

namespace hf {

void Renderer::Reflect(FieldVisitor& v) {
    v.Field("material", m_Material);
    v.Field("castShadows", castShadows);
}

void Renderer::SetSharedMaterial(Material* material) {
    m_Material.Reset(material);
    // Left in place, the old copy would go on hiding the new material in drawnMaterial().
    m_Instance.reset();
}

Material& Renderer::material() {
    if (!m_Instance)
        m_Instance = m_Material ? m_Material->Clone() : std::make_unique<Material>();
    return *m_Instance;
}

const Material* Renderer::drawnMaterial() const {
    return m_Instance ? m_Instance.get() : m_Material.Get();
}

} // namespace hf
