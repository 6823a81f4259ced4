#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace hf {

// Base of the components that draw with a material. The shared material is the asset
// many renderers use; asking for `material()` gives this renderer its own copy, so a
// colour change shows on this object only. Assigning a shared material drops the copy.
class Renderer : public Component {
public:
    void Reflect(FieldVisitor& v) override;

    Material* sharedMaterial() const { return m_Material.Get(); }
    void SetSharedMaterial(Material* material);
    // This renderer's own material, created from the shared one on first use.
    Material& material();
    // What is drawn: the own copy if there is one, else the shared material (may be null).
    const Material* drawnMaterial() const;
    bool hasMaterialInstance() const { return m_Instance != nullptr; }

    bool castShadows = true;

private:
    Ref<Material> m_Material;
    std::unique_ptr<Material> m_Instance;
};

} // namespace hf
