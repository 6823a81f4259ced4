#pragma once

#include "engine/platform/AdsService.h"
#include "engine/scene/Component.h"
#include "game/ui/EndGameScreen.h"

#include <cstdint>
#include <string>

namespace hf {

// A scene's link to the advertising service: asks for videos at the game's placements,
// pauses the level while a rewarded video plays, and grants the reward or makes the
// deferred scene change when the service reports how the video ended. A scene change
// never depends on a video: one that is not ready, skipped or failed changes at once.
class AdsManager : public Component, public IAdsListener {
public:
    static constexpr const char* rewardPlacement = "rewardedVideo";
    static constexpr const char* videoPlacement = "video";
    static constexpr const char* restartLevelPlacement = "restartLevel";
    static constexpr const char* nextLevelPlacement = "nextLevel";
    static constexpr const char* currencyPlacement = "currency";
    // The project setting that holds the game's id at the service.
    static constexpr const char* k_AppIdSetting = "adsGameId";

    enum class AdType { None = 0, NextLevel = 1, Currency = 2, Health = 3, Restart = 4, Video = 5 };

    std::int32_t _rewardAmount = 30;
    std::int32_t _healthAmount = 20;
    Ref<EndGameScreen> endGameScreen;
    std::string currentAd;

    void Reflect(FieldVisitor& v) override;

    void ShowNextLevelAd() { ShowAd(AdType::NextLevel); }
    void ShowCurrencyAd() { ShowAd(AdType::Currency); }
    void ShowHealthRewardAd() { ShowAd(AdType::Health); }
    void ShowRestartAd() { ShowAd(AdType::Restart); }
    void ShowVideoAd() { ShowAd(AdType::Video); }
    void ShowAd(AdType type);
    void Pause();
    void Unpause();

    void OnAdsReady(const std::string&) override {}
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidFinish(const std::string& placementId, ShowResult result) override;
    void OnAdsDidError(const std::string& message) override;

    // The placement of a request; null for None.
    static const char* PlacementOf(AdType type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // No reward; a next-level or restart request changes scene at once.
    void OnAdFailed(const std::string& placementId);
    // The next-level or restart scene change for those placements; nothing for others.
    void ChangeScene(const std::string& placementId);
    // Rewards are for a level in play: once it is won or lost none are offered.
    static bool LevelIsOver();
    // Ends the pause this controller made for a rewarded video, and no other.
    void EndOwnPause();
    static void Report(const std::string& placementId, const char* result);

    bool m_PausedForVideo = false;
};

} // namespace hf
