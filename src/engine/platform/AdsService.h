#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/EngineSystem.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class ProjectSettings;

// How a shown video ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ShowResultName(ShowResult result);

// Receives the advertising service's notifications, always on the main thread during the
// frame's system updates, never from inside a call to the service.
class IAdsListener {
public:
    virtual ~IAdsListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
};

// How the local service behaves, for every placement alike.
struct AdsConfig {
    enum class Mode {
        Ready,       // videos play; the viewer may skip once the skip button shows
        Unavailable, // no video is ever ready
        Fail,        // a video fails as soon as it is asked for
        Skip,        // the viewer skips as soon as the skip button shows
        Finish,      // every video is watched to the end
    };
    static constexpr double k_MaxSeconds = 3600.0;

    Mode mode = Mode::Ready;
    float videoSeconds = 15.0f;
    float skipAfterSeconds = 5.0f; // the skip button shows after this long (at most the video's length)

    // "ready", "unavailable", "fail", "skip", "finish"; false for anything else.
    static bool ParseMode(std::string_view text, Mode& mode);
    static const char* ModeName(Mode mode);
    // The project's "adsMode", "adsVideoSeconds" and "adsSkipAfterSeconds" settings over
    // the defaults; a bad value is a LoadError naming the setting.
    static AdsConfig FromSettings(const ProjectSettings& settings, const std::string& file);
};

// A video advertising service that needs no network: a requested video "plays" as a
// placeholder for its configured length in unscaled time, which the game's UI draws as a
// full-screen card (showing(), remainingSeconds(), canSkip(), Skip()). Outcomes are queued
// and delivered to the listeners in the system update of a later frame.
class AdsService : public EngineSystem {
public:
    explicit AdsService(AdsConfig config = {}) : m_Config(config) {}

    // The running engine's service, or null.
    static AdsService* current();

    const AdsConfig& config() const { return m_Config; }
    void SetConfig(const AdsConfig& config) { m_Config = config; }

    // An empty game id is reported as an error and leaves the service uninitialised.
    void Initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return m_Initialized; }
    const std::string& gameId() const { return m_GameId; }
    bool testMode() const { return m_TestMode; }

    // A listener is held weakly; one added twice hears everything twice.
    void AddListener(IAdsListener& listener);
    // Removes one registration of the listener, if any.
    void RemoveListener(IAdsListener& listener);
    size_t listenerCount() const;

    // Initialised, the mode has videos, and no video is playing.
    bool IsReady(std::string_view placementId) const;
    // A placement that is not ready ends at once as failed, so callers waiting for the
    // outcome always hear one.
    void Show(const std::string& placementId);

    bool showing() const { return !m_Showing.empty(); }
    const std::string& showingPlacement() const { return m_Showing; }
    float remainingSeconds() const;
    bool canSkip() const;
    // The viewer's skip; ignored until the skip button shows.
    void Skip();

    // Plays the current video on and delivers the queued notifications.
    void Update(float dt) override;

private:
    struct Notification {
        enum class Kind { Ready, Started, Finished, Error } kind;
        std::string text; // placement id, or the error message
        ShowResult result = ShowResult::Failed;
    };
    void End(ShowResult result);
    void Deliver();
    float skipAfter() const;

    AdsConfig m_Config;
    bool m_Initialized = false;
    bool m_TestMode = false;
    std::string m_GameId;
    std::vector<Ref<IAdsListener>> m_Listeners;
    std::deque<Notification> m_Queue;
    std::string m_Showing;
    float m_Elapsed = 0.0f;
};

} // namespace hf
