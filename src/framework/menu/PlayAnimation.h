#pragma once

#include "engine/animation/Animation.h"
#include "engine/scene/Component.h"

#include <string>

namespace hf {

// Plays a clip, by name, on the animation of the same object.
class PlayAnimation : public Component {
public:
    void Play(std::string animationName);

protected:
    void Start() override { m_Animation.Reset(GetComponent<Animation>()); }

private:
    Ref<Animation> m_Animation;
};

} // namespace hf
