#pragma once

#include "engine/ui/Slider.h"
#include "framework/menu/SimpleMainMenuPage.h"

namespace hf {

// The options page: three volume sliders. The mixer follows the sliders as they move;
// the volumes are stored and saved when the page is hidden.
class OptionsMenu : public SimpleMainMenuPage {
public:
    Ref<Slider> masterSlider;
    Ref<Slider> sfxSlider;
    Ref<Slider> musicSlider;

    void Reflect(FieldVisitor& v) override {
        SimpleMainMenuPage::Reflect(v);
        v.Field("masterSlider", masterSlider);
        v.Field("sfxSlider", sfxSlider);
        v.Field("musicSlider", musicSlider);
    }

    void Show() override;
    void Hide() override;
    // Wired to the sliders' value changes.
    void UpdateVolumes();
    // Each slider's value; 1 for a slider that is missing.
    void GetSliderVolumes(float& master, float& sfx, float& music) const;
};

} // namespace hf
