/*
 * Moves volumes between the game manager and the sliders: Show loads them, slider changes pass
 * them on, and Hide passes them a final time to be saved.
 */
#include "game/ui/OptionsMenu.h"

#include "game/persistence/GameManager.h"

namespace hf {

void OptionsMenu::Show() {
    if (GameManager::instanceExists()) {
        float master = 1.0f, sfx = 1.0f, music = 1.0f;
        // All three are read before a slider moves, so an UpdateVolumes call set off by the first
        // slider can't change the values meant for the others.
        GameManager::instance()->GetVolumes(master, sfx, music);
        if (masterSlider) {
            masterSlider->SetValue(master);
            masterSlider->SetInteractable(true);
        }
        if (sfxSlider)
            sfxSlider->SetValue(sfx);
        if (musicSlider)
            musicSlider->SetValue(music);
    }
    SimpleMainMenuPage::Show();
}

void OptionsMenu::UpdateVolumes() {
    float master = 1.0f, sfx = 1.0f, music = 1.0f;
    GetSliderVolumes(master, sfx, music);
    // The false keeps slider movement from saving at every step; Hide passes true.
    if (GameManager::instanceExists())
        GameManager::instance()->SetVolumes(master, sfx, music, false);
}

void OptionsMenu::Hide() {
    float master = 1.0f, sfx = 1.0f, music = 1.0f;
    GetSliderVolumes(master, sfx, music);
    if (GameManager::instanceExists())
        GameManager::instance()->SetVolumes(master, sfx, music, true);
    SimpleMainMenuPage::Hide();
}

void OptionsMenu::GetSliderVolumes(float& master, float& sfx, float& music) const {
    master = masterSlider ? masterSlider->value() : 1.0f;
    sfx = sfxSlider ? sfxSlider->value() : 1.0f;
    music = musicSlider ? musicSlider->value() : 1.0f;
}

} // namespace hf
