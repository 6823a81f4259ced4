#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LevelItem.h"
#include "framework/menu/MouseScroll.h"

#include <vector>

namespace hf {

// One level's button on the level-select page: its name and description, the stars
// earned and a lock. Pressing it loads the level's scene.
class LevelSelectButton : public Component, public ISelectHandler {
public:
    Ref<Text> titleDisplay;
    Ref<Text> description;
    Ref<Sprite> starAchieved;
    Ref<Image> lockedImage;
    std::vector<Ref<Image>> stars;

    void Reflect(FieldVisitor& v) override {
        v.Field("titleDisplay", titleDisplay);
        v.Field("description", description);
        v.Field("starAchieved", starAchieved);
        v.Field("lockedImage", lockedImage);
        v.Field("_isLocked", m_IsLocked);
        v.Field("stars", stars);
    }

    // Shows the level and its saved progress. A template without a title display keeps
    // no level and stays as it is.
    void Initialize(const LevelItem& item, MouseScroll* mouseScroll);
    // Locked unless the level has stars; with stars, fills that many slots (at most all).
    void HasPlayedState();
    void UnlockLevel();
    void ButtonClicked();
    void ChangeScenes() { ButtonClicked(); }

    bool IsLocked() const { return m_IsLocked; }
    Button* button();
    const LevelItem* item() const { return m_Item; }

    void OnSelect() override;

protected:
    void OnDestroy() override;

private:
    void SetLocked(bool locked);

    Ref<Button> m_Button;
    bool m_IsLocked = true;
    Ref<MouseScroll> m_MouseScroll;
    const LevelItem* m_Item = nullptr; // in the level list, which outlives every scene
};

} // namespace hf
