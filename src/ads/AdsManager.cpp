/*
 * Shows ads by placement and turns their outcome into game effects. ShowAd picks the placement,
 * pauses play for a rewarded ad and hands over to the ads service, which answers through the
 * listener callbacks. A finished rewarded ad adds base health or currency if the level is still in
 * play; other placements may move on to the next level or restart. The pause flag links the two
 * halves, so that only a pause begun here is lifted afterwards.
 */
#include "ads/AdsManager.h"

#include "engine/core/RunRecorder.h"
#include "engine/scene/Engine.h"
#include "game/level/LevelManager.h"
#include "game/ui/GameUI.h"

namespace hf {

void AdsManager::Reflect(FieldVisitor& v) {
    v.Field("_rewardAmount", _rewardAmount, {0, 1.0e6});
    v.Field("_healthAmount", _healthAmount, {0, 1.0e6});
    v.Field("endGameScreen", endGameScreen);
    v.Field("currentAd", currentAd);
}

const char* AdsManager::PlacementOf(AdType type) {
    switch (type) {
    case AdType::NextLevel:
        return nextLevelPlacement;
    case AdType::Currency:
        return currencyPlacement;
    case AdType::Health:
        return rewardPlacement;
    case AdType::Restart:
        return restartLevelPlacement;
    case AdType::Video:
        return videoPlacement;
    case AdType::None:
        break;
    }
    // Null for None tells ShowAd to keep the current placement.
    return nullptr;
}

void AdsManager::Start() {
    AdsService* service = AdsService::current();
    if (!service)
        return;
    // Removed before being added, so that a repeated Start does not register this listener twice.
    service->RemoveListener(*this);
    service->AddListener(*this);
    service->Initialize(Engine::Get().project().Setting(k_AppIdSetting), false);
}

void AdsManager::OnDestroy() {
    // The service must not call back into a destroyed object.
    if (AdsService* service = AdsService::current())
        service->RemoveListener(*this);
}

// Either source is enough, and each is asked only if it exists.
bool AdsManager::LevelIsOver() {
    return (LevelManager::instanceExists() && LevelManager::instance()->isGameOver()) ||
           (GameUI::instanceExists() && GameUI::instance()->state() == GameUI::State::GameOver);
}

void AdsManager::ShowAd(AdType type) {
    if (const char* placement = PlacementOf(type))
        currentAd = placement;
    const bool rewarded = type == AdType::Currency || type == AdType::Health;
    AdsService* service = AdsService::current();
    // A rewarded ad is also refused once the level is over, as its reward could no longer be
    // given. The failure path still runs, so a next-level or restart request goes ahead without an
    // ad.
    if (!service || !service->IsReady(currentAd) || (rewarded && LevelIsOver())) {
        Report(currentAd, "notReady");
        OnAdFailed(currentAd);
        return;
    }
    // A game the player has already paused is left alone and the flag stays unset, so it remains
    // paused after the ad. The flag is set before Show, ready for a callback that arrives during
    // that call.
    if (rewarded && GameUI::instanceExists() && GameUI::instance()->state() != GameUI::State::Paused) {
        Pause();
        m_PausedForVideo = true;
    }
    service->Show(currentAd);
}

void AdsManager::Pause() {
    if (GameUI::instanceExists())
        GameUI::instance()->Pause();
}

void AdsManager::Unpause() {
    if (GameUI::instanceExists())
        GameUI::instance()->Unpause();
}

void AdsManager::EndOwnPause() {
    if (!m_PausedForVideo)
        return;
    // Cleared first, so a second callback does nothing. The state check avoids unpausing a game
    // that has left the pause in the meantime.
    m_PausedForVideo = false;
    if (GameUI::instanceExists() && GameUI::instance()->state() == GameUI::State::Paused)
        Unpause();
}

void AdsManager::OnAdFailed(const std::string& placementId) {
    ChangeScene(placementId);
}

void AdsManager::ChangeScene(const std::string& placementId) {
    // Without an end screen nothing happens, and neither does it for placements other than the two
    // below.
    if (!endGameScreen)
        return;
    if (placementId == nextLevelPlacement)
        endGameScreen->GoToNextLevel();
    else if (placementId == restartLevelPlacement)
        endGameScreen->RestartLevel();
}

void AdsManager::OnAdsDidFinish(const std::string& placementId, ShowResult result) {
    Report(placementId, ShowResultName(result));
    EndOwnPause();
    // A skipped or failed ad gives no reward, but still leads on to the next level or the restart.
    if (result != ShowResult::Finished) {
        OnAdFailed(placementId);
        return;
    }
    // Also guards the instance() calls below, which need a LevelManager to exist.
    const bool inPlay = LevelManager::instanceExists() && !LevelIsOver();
    if (placementId == rewardPlacement) {
        if (inPlay)
            LevelManager::instance()->AddHomeBaseHealth(static_cast<float>(_healthAmount));
    } else if (placementId == currencyPlacement) {
        if (inPlay)
            LevelManager::instance()->currency().AddCurrency(_rewardAmount);
    } else {
        ChangeScene(placementId);
    }
}

void AdsManager::OnAdsDidError(const std::string&) {
    EndOwnPause();
}

void AdsManager::Report(const std::string& placementId, const char* result) {
    if (RunRecorder::isRecording())
        RunRecorder::Record("adShown", {{"placement", placementId}, {"result", result}});
}

} // namespace hf
