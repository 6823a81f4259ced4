#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace hf {

// Draws the video the advertising service is playing: a full-screen card marked as an
// advertisement, with the time left and, after a few seconds, a skip button.
class AdvertisementCard : public Component {
public:
    Ref<Canvas> canvas;
    Ref<Text> placementText;
    Ref<Text> countdownText;
    Ref<Button> skipButton;

    void Reflect(FieldVisitor& v) override {
        v.Field("canvas", canvas);
        v.Field("placementText", placementText);
        v.Field("countdownText", countdownText);
        v.Field("skipButton", skipButton);
    }

    // Wired to the skip button.
    void Skip();

protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

} // namespace hf
