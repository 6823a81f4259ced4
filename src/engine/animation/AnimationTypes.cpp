/*
 * Makes the animation component, the clip asset and two methods available by name in the
 * TypeRegistry; the cast picks the Stop without parameters.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterAnimationTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<Animation>("Animation");
    types.RegisterAsset<AnimationClip>("AnimationClip");
    types.RegisterMethod("Play", &Animation::PlayClip);
    types.RegisterMethod("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

} // namespace hf
