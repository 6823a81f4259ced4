#pragma once

#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace hf {

class Tower;
class TowerUI;

// The panel that describes the tower being placed, shown and hidden by two clips whose
// closing animation events report their ends.
class BuildInfoUI : public Component {
public:
    enum class AnimationState { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };

    Ref<Animation> anim;
    std::string showClipName = "Show";
    std::string hideClipName = "Hide";

    void Reflect(FieldVisitor& v) override {
        v.Field("anim", anim);
        v.Field("showClipName", showClipName);
        v.Field("hideClipName", hideClipName);
    }

    AnimationState state() const { return m_State; }

    virtual void Show(Tower* controller);
    virtual void Hide();
    void ShowEnd() { m_State = AnimationState::Shown; }
    void HideEnd() { m_State = AnimationState::Hidden; }

protected:
    void Awake() override;

private:
    // Plays the clip and tells whether it has already reached its end.
    bool PlayToEnd(const std::string& clip, bool jumpToEnd);

    Ref<TowerUI> m_TowerUI;
    Ref<Canvas> m_Canvas;
    AnimationState m_State = AnimationState::Hidden;
};

} // namespace hf

HF_ENUM_NAMES(hf::BuildInfoUI::AnimationState, {0, "Hidden"}, {1, "Showing"}, {2, "Shown"}, {3, "Hiding"});
