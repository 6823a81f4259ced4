/*
 * Checks clip playback by stepping frames and looking at what reached the objects. The fixture
 * builds a one-second clip that moves the panel, fades its child and calls two methods by name,
 * and a receiver component on both objects records the results. The tests then play, jump, wrap or
 * replace the clip. Frame counts are exact at 60 frames a second, so 30 frames are half the clip.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "support/EngineTest.h"

namespace hf {
namespace {

// Stands at both ends of an animation: methods called by clip events are logged in order, and
// animated alpha is stored. Position is read from the transform instead.
struct EventReceiver : Component, IAnimatable {
    std::vector<std::string> calls;
    float alpha = 1.0f;
    void Half() { calls.push_back("half"); }
    void End(std::string tag) { calls.push_back("end " + tag); }
    void ApplyAnimatedValue(AnimatedProperty property, const Vector4& value) override {
        if (property == AnimatedProperty::Alpha)
            alpha = value.x;
    }
};

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The registry is shared by the whole process while SetUp runs per test, so a static
        // initialiser registers the methods once.
        static const bool registered = [] {
            TypeRegistry::Get().RegisterMethod("Half", &EventReceiver::Half);
            TypeRegistry::Get().RegisterMethod("End", &EventReceiver::End);
            return true;
        }();
        (void)registered;
        clip.name = "Show";
        // The path picks the target: empty is the animated object itself, "Child" the object of
        // that name below it.
        clip.curves = {
            {"", AnimatedProperty::Position, {{0.0f, Vector4(0.0f)}, {1.0f, Vector4(10, 0, 0, 0)}}},
            {"Child", AnimatedProperty::Alpha, {{0.0f, Vector4(0.0f)}, {1.0f, Vector4(1.0f)}}}};
        // Listed out of time order on purpose of the check: "half" is still expected before "end
        // done".
        clip.events = {{1.0f, "End", "done", 0, 0}, {0.5f, "Half", "", 0, 0}};
        // Has to follow the curves and events, since the length is worked out from them.
        clip.OnLoaded();
        SceneObject& object = CreateObject("Panel");
        receiver = &object.AddComponent<EventReceiver>();
        childReceiver = &CreateObject("Child", &object.transform()).AddComponent<EventReceiver>();
        animation = &object.AddComponent<Animation>();
        // Leaves the start to the tests, which count frames from Play.
        animation->playAutomatically = false;
        animation->AddClip(clip);
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(receiver->calls.begin(), receiver->calls.end(), call));
    }

    AnimationClip clip;
    Animation* animation = nullptr;
    EventReceiver* receiver = nullptr;
    EventReceiver* childReceiver = nullptr;
};

TEST_F(AnimationTest, OnceClipSamplesCurvesAndFiresEachEventOnce) {
    EXPECT_FLOAT_EQ(clip.length, 1.0f) << "the length comes from the last key or event";
    ASSERT_TRUE(animation->Play("Show"));
    AnimationState& state = *animation->GetState("Show");
    Frames(30);
    EXPECT_NEAR(state.normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(animation->transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(childReceiver->alpha, 0.5f, 1e-3f);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"half"});
    // 30 + 40 = 70 frames, past the end at frame 60.
    Frames(40);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"half", "end done"}));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->transform().localPosition().x, 10.0f)
        << "a finished clip rests on its last frame";
    EXPECT_FLOAT_EQ(state.normalizedTime(), 0.0f) << "and rewinds";
    Frames(60);
    EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(AnimationTest, JumpingToTheEndFinishesWithoutTheSkippedEvents) {
    animation->Play("Show");
    AnimationState& state = *animation->GetState("Show");
    state.SetNormalizedTime(1.0f);
    EXPECT_FLOAT_EQ(state.normalizedTime(), 1.0f);
    EXPECT_TRUE(animation->IsPlaying("Show"));
    Frames(1);
    EXPECT_FALSE(animation->IsPlaying("Show"));
    EXPECT_FLOAT_EQ(animation->transform().localPosition().x, 10.0f);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(AnimationTest, WrapModesRepeatEventsPerPass) {
    struct Case {
        WrapMode mode;
        int frames;
        int halves, ends;
        bool playing;
    };
    // Loop passes the half mark at frames 30, 90 and 150 and the end at 60, 120 and 180. PingPong
    // meets the half at 30 and again at 90 on the way back, the end at 60, and by 125 has just set
    // off forward again.
    const Case cases[] = {{WrapMode::Loop, 185, 3, 3, true},          // three passes and a bit
                          {WrapMode::PingPong, 125, 2, 1, true},      // forward, then back over the half mark
                          {WrapMode::ClampForever, 185, 1, 1, true}}; // holds the last frame
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        receiver->calls.clear();
        // The previous case is still playing; the counts assume a fresh pass from time 0.
        animation->Stop();
        animation->GetState("Show")->wrapMode = c.mode;
        animation->Play("Show");
        Frames(c.frames);
        EXPECT_EQ(Count("half"), c.halves);
        EXPECT_EQ(Count("end done"), c.ends);
        EXPECT_EQ(animation->isPlaying(), c.playing);
    }
    // Holds for the last case, ClampForever; reordering the table would change it.
    EXPECT_NEAR(animation->transform().localPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimationTest, PlayByUnknownNameWarnsAndPlayingAnotherClipStopsTheFirst) {
    LogCapture log;
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation on 'Panel': no clip named 'Missing'"));

    AnimationClip hide;
    hide.name = "Hide";
    // Without curves or events there is nothing to derive a length from, so it is set by hand.
    hide.length = 0.5f;
    hide.OnLoaded();
    animation->AddClip(hide);
    animation->Play("Show");
    Frames(10);
    animation->Play("Hide");
    EXPECT_FALSE(animation->IsPlaying("Show"));
    EXPECT_TRUE(animation->IsPlaying("Hide"));
    // 40 frames are about 0.67 s, beyond the 0.5 s clip.
    Frames(40);
    EXPECT_FALSE(animation->isPlaying());
    // "Show" was stopped after 10 frames, well before its first event at frame 30.
    EXPECT_TRUE(receiver->calls.empty());
}

} // namespace
} // namespace hf
