/*
 * Gives the three advertising components, and those of their methods that can be called by name,
 * entries in the shared type registry, so that they can be found by text.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsManager.h"
#include "ads/AdvertisementCard.h"
#include "ads/MainMenuAdsManager.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterAdsTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<AdsManager>("AdsManager");
    types.RegisterComponent<MainMenuAdsManager>("MainMenuAdsManager");
    types.RegisterComponent<AdvertisementCard>("AdvertisementCard");
    // The wired methods take no argument, which is why the five Show calls each fix an AdType for
    // ShowAd.
    types.RegisterMethod("ShowNextLevelAd", &AdsManager::ShowNextLevelAd);
    types.RegisterMethod("ShowCurrencyAd", &AdsManager::ShowCurrencyAd);
    types.RegisterMethod("ShowHealthRewardAd", &AdsManager::ShowHealthRewardAd);
    types.RegisterMethod("ShowRestartAd", &AdsManager::ShowRestartAd);
    types.RegisterMethod("ShowVideoAd", &AdsManager::ShowVideoAd);
    types.RegisterMethod("Pause", &AdsManager::Pause);
    types.RegisterMethod("Unpause", &AdsManager::Unpause);
    types.RegisterMethod("Skip", &AdvertisementCard::Skip);
}

} // namespace hf
