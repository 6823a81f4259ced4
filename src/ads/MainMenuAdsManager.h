#pragma once

#include "ads/AdsManager.h"

namespace hf {

// Asks for the main menu's video when the menu scene starts.
class MainMenuAdsManager : public Component {
public:
    Ref<AdsManager> adsManager;

    void Reflect(FieldVisitor& v) override { v.Field("adsManager", adsManager); }

protected:
    void Start() override {
        if (adsManager)
            adsManager->ShowVideoAd();
    }
};

} // namespace hf
