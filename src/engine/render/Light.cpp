/*
 * Lists the light's settings for reflection and enters the light in the render system on enable
 * and removes it on disable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace hf {

void Light::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("intensity", intensity, {0, 100});
    v.Field("ambientColor", ambientColor);
    v.Field("shadows", shadows);
    v.Field("shadowDistance", shadowDistance, k_LengthRange);
}

// Null both when there is no render system and when that system has no sun.
Light* Light::sun() {
    RenderSystem* system = RenderSystem::Find();
    return system ? system->sun() : nullptr;
}

void Light::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find())
        system->Register(*this);
}

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find())
        system->Unregister(*this);
}

} // namespace hf
