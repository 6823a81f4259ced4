/*
 * Drives the panel through its four states by playing the show and hide clips. Show and Hide start
 * a clip and wait in Showing or Hiding until ShowEnd or HideEnd is called, but settle at once when
 * there is no clip to wait for.
 */
#include "game/ui/BuildInfoUI.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/TowerUI.h"

namespace hf {

void BuildInfoUI::Awake() {
    m_TowerUI.Reset(GetComponent<TowerUI>());
    m_Canvas.Reset(GetComponent<Canvas>());
}

bool BuildInfoUI::PlayToEnd(const std::string& clip, bool jumpToEnd) {
    Animation* animation = anim.Get();
    if (!animation || !animation->Play(clip))
        return true; // no clip to wait for
    // The namespace is needed: the class's own AnimationState enum hides the engine type.
    hf::AnimationState* playing = animation->GetState(clip);
    if (!playing)
        return true;
    if (jumpToEnd)
        playing->SetNormalizedTime(1.0f);
    return playing->normalizedTime() >= 1.0f;
}

void BuildInfoUI::Show(Tower* controller) {
    if (TowerUI* towerUI = m_TowerUI.Get())
        towerUI->Show(controller);
    if (m_State == AnimationState::Shown)
        return;
    const bool wasHiding = m_State == AnimationState::Hiding;
    // Shown again in mid-hide, the panel skips the opening clip.
    if (PlayToEnd(showClipName, wasHiding) || wasHiding)
        m_State = AnimationState::Shown;
    else
        m_State = AnimationState::Showing;
}

void BuildInfoUI::Hide() {
    if (m_State == AnimationState::Hidden)
        return;
    if (TowerUI* towerUI = m_TowerUI.Get())
        towerUI->Hide();
    m_State = PlayToEnd(hideClipName, false) ? AnimationState::Hidden : AnimationState::Hiding;
}

} // namespace hf
