/*
 * Keeps the card in step with the advertising service by polling it in Refresh, from Start and on
 * every Update.
 */
#include "ads/AdvertisementCard.h"

#include "engine/platform/AdsService.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace hf {

void AdvertisementCard::Skip() {
    if (AdsService* service = AdsService::current())
        service->Skip();
}

void AdvertisementCard::Refresh() {
    const AdsService* service = AdsService::current();
    const bool showing = service && service->showing();
    if (canvas && canvas->enabled() != showing)
        canvas->SetEnabled(showing);
    // A missing service counts as nothing showing, so past this point service is not null.
    if (!showing)
        return;
    if (placementText)
        placementText->text =
            (service->testMode() ? "Test video: " : "Video: ") + service->showingPlacement();
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time is left.
    if (countdownText)
        countdownText->text =
            "Ends in " + std::to_string(static_cast<int>(std::ceil(service->remainingSeconds()))) + " s";
    if (skipButton && skipButton->sceneObject().activeSelf() != service->canSkip())
        skipButton->sceneObject().SetActive(service->canSkip());
}

} // namespace hf
