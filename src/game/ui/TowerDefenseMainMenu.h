#pragma once

#include "framework/menu/MainMenu.h"
#include "framework/menu/SimpleMainMenuPage.h"
#include "game/ui/LevelSelectScreen.h"
#include "game/ui/OptionsMenu.h"

namespace hf {

// The main menu: the title page at the root, the options and level-select pages above
// it. Escape goes back a page, and quits on the title page.
class TowerDefenseMainMenu : public MainMenu {
public:
    Ref<OptionsMenu> optionsMenu;
    Ref<SimpleMainMenuPage> titleMenu;
    Ref<LevelSelectScreen> levelSelectMenu;

    void Reflect(FieldVisitor& v) override {
        v.Field("optionsMenu", optionsMenu);
        v.Field("titleMenu", titleMenu);
        v.Field("levelSelectMenu", levelSelectMenu);
    }

    void ShowOptionsMenu();
    void ShowLevelSelectMenu();
    void ShowShopMenu();
    void ShowTitleScreen();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace hf
