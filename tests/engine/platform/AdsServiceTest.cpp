/*
 * Runs the ads service through whole videos by stepping frames and compares the notifications a
 * listener received with the expected sequence. A listener component writes each callback down as
 * text, which lets a test check order and content in one comparison. The tests cover how each
 * configured mode ends a video, when a skip is accepted, and how listeners leave the service. Show
 * only makes the request; its results arrive during later frames, so frames must be stepped before
 * the notes are read.
 */
#include "engine/platform/AdsService.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hf {
namespace {

// Writes down every notification with the frame it arrived in.
class AdsProbe : public Component, public IAdsListener {
public:
    void OnAdsReady(const std::string& id) override { Note("ready " + id); }
    void OnAdsDidStart(const std::string& id) override { Note("started " + id); }
    void OnAdsDidFinish(const std::string& id, ShowResult result) override {
        Note("finished " + id + " " + ShowResultName(result));
    }
    void OnAdsDidError(const std::string& message) override { Note("error " + message); }

    std::vector<std::string> notes;
    std::vector<std::int64_t> frames;

private:
    void Note(std::string note) {
        // Both lists grow together, so a note and its frame number share the same index.
        notes.push_back(std::move(note));
        frames.push_back(Time::Get().frameCount);
    }
};

class AdsServiceTest : public EngineTest {
protected:
    // The listener is registered before Initialize, so it is in place for whatever the service
    // reports from then on. The probe pointer is replaced on each call and belongs to the scene's
    // object, not to the fixture.
    AdsService& Start(AdsConfig config) {
        AdsService& service = engine->AddSystem<AdsService>(config);
        probe = &scene().CreateObject("Probe").AddComponent<AdsProbe>();
        service.AddListener(*probe);
        service.Initialize("game-1", true);
        return service;
    }
    AdsProbe* probe = nullptr;
};

TEST_F(AdsServiceTest, EachModeEndsAVideoAsConfigured) {
    const struct {
        AdsConfig::Mode mode;
        bool ready;
        std::vector<std::string> notes;
        // Zero means that no playing time is expected, either because the video fails or because
        // none is available.
        double endsAfter; // seconds of playing, at 1/60 s a frame
    } cases[] = {
        {AdsConfig::Mode::Finish,
         true,
         {"started currency", "finished currency finished", "ready currency"},
         2.0},
        {AdsConfig::Mode::Ready,
         true,
         {"started currency", "finished currency finished", "ready currency"},
         2.0},
        {AdsConfig::Mode::Skip,
         true,
         {"started currency", "finished currency skipped", "ready currency"},
         0.5},
        {AdsConfig::Mode::Fail, true, {"started currency", "finished currency failed"}, 0.0},
        {AdsConfig::Mode::Unavailable, false, {"finished currency failed"}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AdsConfig::ModeName(c.mode));
        // Each case gets a fresh engine, so no service, probe or note carries over from the case
        // before.
        StartEngine(HOLDFAST_TEST_FIXTURES);
        AdsService& service = Start({.mode = c.mode, .videoSeconds = 2.0f, .skipAfterSeconds = 0.5f});
        EXPECT_EQ(service.IsReady("currency"), c.ready);
        service.Show("currency");
        // Never from inside the request.
        EXPECT_TRUE(probe->notes.empty());
        // Adding a half rounds to the nearest frame instead of cutting off: 2.0 s gives 120 frames
        // and 0.5 s gives 30.
        const int playFrames = static_cast<int>(c.endsAfter * 60.0 + 0.5);
        if (playFrames > 0) {
            // Stops one frame short of the end, where the video must still be showing, so one that
            // ends too early is caught.
            Frames(playFrames - 1);
            EXPECT_TRUE(service.showing());
            EXPECT_FALSE(service.IsReady("video")) << "one video at a time";
        }
        // Covers the last playing frame and one more for the closing notifications; the cases with
        // no playing time also finish within these two.
        Frames(2);
        EXPECT_FALSE(service.showing());
        EXPECT_EQ(probe->notes, c.notes);
    }
}

TEST_F(AdsServiceTest, TheViewerMaySkipOnlyOnceTheSkipButtonShows) {
    AdsService& service =
        Start({.mode = AdsConfig::Mode::Ready, .videoSeconds = 3.0f, .skipAfterSeconds = 1.0f});
    service.Show("video");
    Frames(30);
    EXPECT_FALSE(service.canSkip());
    // Only 30 frames, or 0.5 s, have played of the 1 s needed, so this call must change nothing.
    service.Skip();
    Frames(1);
    EXPECT_TRUE(service.showing());
    // The refused skip neither stops nor shortens the video: 31 frames have played, leaving about
    // 2.483 s of the 3.
    EXPECT_NEAR(service.remainingSeconds(), 3.0f - 31.0f / 60.0f, 1e-3f);
    // Brings the total to 61 frames, just over 1 s, so the skip is now allowed.
    Frames(30);
    ASSERT_TRUE(service.canSkip());
    service.Skip();
    Frames(1);
    EXPECT_EQ(probe->notes.back(), "ready video");
    // The note at index 0 is the start, so the outcome sits at index 1, ahead of the ready notice.
    EXPECT_EQ(probe->notes[1], "finished video skipped");
}

TEST_F(AdsServiceTest, WithoutAGameIdOrListenerNothingPlays) {
    AdsService& service = engine->AddSystem<AdsService>(AdsConfig{.mode = AdsConfig::Mode::Finish});
    auto& first = scene().CreateObject("First").AddComponent<AdsProbe>();
    auto& second = scene().CreateObject("Second").AddComponent<AdsProbe>();
    service.AddListener(first);
    service.AddListener(second);
    service.Initialize("", false);
    EXPECT_FALSE(service.IsReady("video"));
    service.RemoveListener(second);
    // The first listener is never removed by hand; destroying its object must be enough to take it
    // off the list. The second is removed explicitly but stays alive, so its notes can still be
    // read below.
    Destroy(first.sceneObject());
    Frames(2);
    EXPECT_EQ(service.listenerCount(), 0u);
    EXPECT_TRUE(second.notes.empty());
}

} // namespace
} // namespace hf
