/*
 * Sets the profile once, in Awake; an object without a stack is left alone.
 */
#include "framework/PostProcessorConfigurationSelector.h"

#include "engine/scene/SceneObject.h"

namespace hf {

void PostProcessorConfigurationSelector::Awake() {
    if (auto* stack = GetComponent<PostProcessStack>())
        stack->SetProfile(lowQualityProfile.Get());
}

} // namespace hf
