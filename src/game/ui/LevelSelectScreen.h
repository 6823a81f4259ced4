#pragma once

#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/LevelList.h"
#include "framework/menu/MouseScroll.h"
#include "framework/menu/SimpleMainMenuPage.h"
#include "game/ui/LevelSelectButton.h"

#include <string>
#include <vector>

namespace hf {

// The level-select page: one button per level of the game manager's level list, in a
// scrolling row. A level is playable when it or the level before it has stars, and the
// first level always is.
class LevelSelectScreen : public SimpleMainMenuPage {
public:
    Ref<LevelSelectButton> selectionPrefab;
    Ref<LayoutGroup> layout;
    Ref<RectTransform> rightBuffer;
    Ref<Button> backButton;
    Ref<MouseScroll> mouseScroll;
    Ref<Animation> cameraAnimator;
    std::string enterCameraAnim;
    std::string exitCameraAnim;

    void Reflect(FieldVisitor& v) override {
        SimpleMainMenuPage::Reflect(v);
        v.Field("selectionPrefab", selectionPrefab);
        v.Field("layout", layout);
        v.Field("rightBuffer", rightBuffer);
        v.Field("backButton", backButton);
        v.Field("mouseScroll", mouseScroll);
        v.Field("cameraAnimator", cameraAnimator);
        v.Field("enterCameraAnim", enterCameraAnim);
        v.Field("exitCameraAnim", exitCameraAnim);
    }

    void Show() override;
    void Hide() override;

    LevelSelectButton& CreateButton(const LevelItem& item);
    // Sets the left and right targets, keeping the mode and the up and down targets.
    static void SetUpNavigation(Selectable& selectable, Selectable* left, Selectable* right);

    const std::vector<Ref<Button>>& buttons() const { return m_Buttons; }

protected:
    void Start() override;

private:
    static void Unlock(const std::vector<LevelSelectButton*>& levels);
    void LinkNavigation();

    Ref<LevelList> m_LevelList;
    std::vector<Ref<Button>> m_Buttons;
};

} // namespace hf
