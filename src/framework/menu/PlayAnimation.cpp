/*
 * Forwards a clip name to the animation; without one, nothing happens.
 */
#include "framework/menu/PlayAnimation.h"

namespace hf {

void PlayAnimation::Play(std::string animationName) {
    if (m_Animation)
        m_Animation->Play(animationName);
}

} // namespace hf
