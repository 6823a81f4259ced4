/*
 * Simulates video ads on a timer and reports their outcome to listeners through a queue. Show
 * checks readiness, queues the start and records the placement; Update adds unscaled frame time,
 * ends the video by skip or at full length, then has Deliver drain the queue. A non-empty
 * m_Showing is the sole sign that a video is playing, and readiness, skipping and remaining time
 * all depend on it. Initialize has to succeed before Show can play anything.
 */
#include "engine/platform/AdsService.h"

#include "engine/assets/LoadError.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hf {
namespace {

struct ModeEntry {
    AdsConfig::Mode mode;
    const char* name;
};
// ParseMode and ModeName both search this table, so a mode without a row cannot be set from the
// project and is named "ready".
constexpr ModeEntry k_Modes[] = {{AdsConfig::Mode::Ready, "ready"},
                                 {AdsConfig::Mode::Unavailable, "unavailable"},
                                 {AdsConfig::Mode::Fail, "fail"},
                                 {AdsConfig::Mode::Skip, "skip"},
                                 {AdsConfig::Mode::Finish, "finish"}};

float SecondsSetting(const ProjectSettings& settings, const std::string& file, const char* name,
                     float fallback) {
    const std::string text = settings.Setting(name);
    if (text.empty())
        return fallback;
    double value = 0.0;
    // from_chars stops at the first character it cannot use, so the end check rejects trailing
    // text: "15s" stops at the s and throws. It also accepts "inf" and "nan", which isfinite
    // catches.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > AdsConfig::k_MaxSeconds)
        throw LoadError(file,
                        std::string("settings.") + name + ": expected seconds from 0 to 3600, found " + text);
    return static_cast<float>(value);
}

} // namespace

const char* ShowResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Skipped:
        return "skipped";
    case ShowResult::Finished:
        return "finished";
    case ShowResult::Failed:
        break;
    }
    return "failed";
}

bool AdsConfig::ParseMode(std::string_view text, Mode& mode) {
    for (const ModeEntry& entry : k_Modes)
        if (text == entry.name) {
            mode = entry.mode;
            return true;
        }
    return false;
}

const char* AdsConfig::ModeName(Mode mode) {
    for (const auto& entry : k_Modes)
        if (entry.mode == mode)
            return entry.name;
    return "ready";
}

AdsConfig AdsConfig::FromSettings(const ProjectSettings& settings, const std::string& file) {
    AdsConfig config;
    const std::string mode = settings.Setting("adsMode");
    if (!mode.empty() && !ParseMode(mode, config.mode))
        throw LoadError(file,
                        "settings.adsMode: expected ready, unavailable, fail, skip or finish, found " + mode);
    config.videoSeconds = SecondsSetting(settings, file, "adsVideoSeconds", config.videoSeconds);
    config.skipAfterSeconds = SecondsSetting(settings, file, "adsSkipAfterSeconds", config.skipAfterSeconds);
    return config;
}

AdsService* AdsService::current() {
    return Engine::Exists() ? Engine::Get().GetSystem<AdsService>() : nullptr;
}

void AdsService::Initialize(const std::string& gameId, bool testMode) {
    if (gameId.empty()) {
        // Queued rather than sent, so listeners hear it from the next Deliver; an earlier
        // successful initialisation stays in force.
        m_Queue.push_back(
            {Notification::Kind::Error, "[ADS] No game id: set adsGameId in the project settings"});
        return;
    }
    if (!m_Initialized)
        Log::Info("[ADS] Advertising for game " + gameId + (testMode ? " (test mode)" : ""));
    m_Initialized = true;
    m_GameId = gameId;
    m_TestMode = testMode;
}

void AdsService::AddListener(IAdsListener& listener) {
    m_Listeners.emplace_back(&listener);
}

void AdsService::RemoveListener(IAdsListener& listener) {
    // The most recent registration, as events unsubscribe.
    for (auto it = m_Listeners.rbegin(); it != m_Listeners.rend(); ++it)
        if (it->Raw() == &listener) {
            // A reverse iterator's base() points one element past the one it refers to, so it is
            // advanced first to make erase hit the match.
            m_Listeners.erase(std::next(it).base());
            return;
        }
}

size_t AdsService::listenerCount() const {
    return static_cast<size_t>(
        std::count_if(m_Listeners.begin(), m_Listeners.end(),
                      [](const Ref<IAdsListener>& l) { return static_cast<bool>(l); }));
}

bool AdsService::IsReady(std::string_view placementId) const {
    return m_Initialized && !placementId.empty() && m_Config.mode != AdsConfig::Mode::Unavailable &&
           !showing();
}

void AdsService::Show(const std::string& placementId) {
    if (!IsReady(placementId)) {
        // Also reached while another video plays: that video carries on, and this request gets a
        // Finished without a Started.
        m_Queue.push_back({Notification::Kind::Finished, placementId, ShowResult::Failed});
        return;
    }
    m_Queue.push_back({Notification::Kind::Started, placementId});
    if (m_Config.mode == AdsConfig::Mode::Fail) {
        // Fail mode never sets m_Showing, so the service stays ready and no Ready notification
        // follows.
        m_Queue.push_back({Notification::Kind::Finished, placementId, ShowResult::Failed});
        return;
    }
    m_Showing = placementId;
    m_Elapsed = 0.0f;
}

float AdsService::skipAfter() const {
    // Capped so that a short video can still be skipped: with 5 s to the button and a 3 s video
    // this gives 3.
    return std::min(m_Config.skipAfterSeconds, m_Config.videoSeconds);
}

float AdsService::remainingSeconds() const {
    return showing() ? std::max(m_Config.videoSeconds - m_Elapsed, 0.0f) : 0.0f;
}

bool AdsService::canSkip() const {
    return showing() && m_Elapsed >= skipAfter();
}

void AdsService::Skip() {
    if (canSkip())
        End(ShowResult::Skipped);
}

void AdsService::End(ShowResult result) {
    // Both notifications copy the placement, so they must be queued before m_Showing is cleared.
    m_Queue.push_back({Notification::Kind::Finished, m_Showing, result});
    m_Queue.push_back({Notification::Kind::Ready, m_Showing});
    m_Showing.clear();
    m_Elapsed = 0.0f;
}

void AdsService::Update(float) {
    if (showing()) {
        // Real time: the game is often paused while a video plays.
        m_Elapsed += Time::Get().unscaledDeltaTime;
        // Skip is tested first, so when the skip time equals the video's length this mode still
        // reports Skipped.
        if (m_Config.mode == AdsConfig::Mode::Skip && canSkip())
            End(ShowResult::Skipped);
        else if (m_Elapsed >= m_Config.videoSeconds)
            End(ShowResult::Finished);
    }
    Deliver();
}

void AdsService::Deliver() {
    // Notifications queued by a listener wait for the next frame.
    std::deque<Notification> due;
    due.swap(m_Queue);
    for (const Notification& note : due) {
        // A fresh copy per notification lets a callback add or remove listeners without
        // invalidating the loop; a registration removed midway may still hear this notification
        // but not the next.
        const std::vector<Ref<IAdsListener>> listeners = m_Listeners;
        for (const Ref<IAdsListener>& ref : listeners) {
            IAdsListener* listener = ref.Get();
            if (!listener)
                continue;
            // A std::exception from one listener is logged, and the remaining listeners are still
            // called.
            try {
                switch (note.kind) {
                case Notification::Kind::Ready:
                    listener->OnAdsReady(note.text);
                    break;
                case Notification::Kind::Started:
                    listener->OnAdsDidStart(note.text);
                    break;
                case Notification::Kind::Finished:
                    listener->OnAdsDidFinish(note.text, note.result);
                    break;
                case Notification::Kind::Error:
                    listener->OnAdsDidError(note.text);
                    break;
                }
            } catch (const std::exception& error) {
                Log::Error(std::string("[ADS] A listener failed: ") + error.what());
            }
        }
        if (note.kind == Notification::Kind::Error)
            Log::Warning(note.text);
    }
    // Expired references can stay in the list until here, which is why listenerCount counts just
    // the live ones.
    std::erase_if(m_Listeners, [](const Ref<IAdsListener>& l) { return !l; });
}

} // namespace hf
