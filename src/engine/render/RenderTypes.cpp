/*
 * Ties the render components and assets to text names in the shared type registry. The names are
 * string literals, separate from the C++ identifiers, so renaming a class leaves its registered
 * name alone, while editing a string changes it without any compile error.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessStack.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterRenderTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<Camera>("Camera");
    types.RegisterComponent<MeshRenderer>("MeshRenderer");
    types.RegisterComponent<Light>("Light");
    types.RegisterComponent<ParticleSystem>("ParticleSystem");
    types.RegisterComponent<TrailRenderer>("TrailRenderer");
    types.RegisterComponent<PostProcessStack>("PostProcessStack");
    types.RegisterAsset<Material>("Material");
    types.RegisterAsset<PostProcessProfile>("PostProcessProfile");
}

} // namespace hf
