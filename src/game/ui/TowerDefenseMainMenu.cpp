/*
 * Moves between menu pages through the base class's ChangePage and Back, with the title page shown
 * from Awake on. The shop is the exception: it is loaded as a scene.
 */
#include "game/ui/TowerDefenseMainMenu.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace hf {

void TowerDefenseMainMenu::ShowOptionsMenu() {
    if (optionsMenu)
        ChangePage(*optionsMenu);
}

void TowerDefenseMainMenu::ShowLevelSelectMenu() {
    if (levelSelectMenu)
        ChangePage(*levelSelectMenu);
}

void TowerDefenseMainMenu::ShowShopMenu() {
    Engine::Get().scenes().LoadScene("ShopMenu");
}

void TowerDefenseMainMenu::ShowTitleScreen() {
    if (titleMenu)
        Back(*titleMenu);
}

void TowerDefenseMainMenu::Awake() {
    ShowTitleScreen();
}

void TowerDefenseMainMenu::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::Back))
        return;
    // The page is compared before going back, so the press that returns to the title does not also
    // quit.
    if (currentPage() == titleMenu.Get())
        Engine::Get().Quit();
    else
        Back();
}

} // namespace hf
