#include "EngineTest.h"
#include "engine/core/Log.h"
#include "framework/TimedBehaviour.h"

namespace hf {
namespace {

TEST(TimerTest, TimesOfZeroOrLessBecomeATenthOfASecond) {
    int fired = 0;
    Timer timer(0.0f, [&] { ++fired; });
    EXPECT_FLOAT_EQ(timer.time(), 0.1f);
    EXPECT_FALSE(timer.Tick(0.05f));
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.5f);
    EXPECT_TRUE(timer.Tick(0.05f));
    EXPECT_TRUE(timer.Tick(0.01f)); // a one-shot keeps firing until Reset
    EXPECT_EQ(fired, 2);
    timer.SetTime(-3.0f);
    EXPECT_FLOAT_EQ(timer.time(), 0.1f);
}

TEST(TimerTest, ARepeatingTimerFiresOncePerTickAndDiscardsTheRest) {
    int fired = 0;
    RepeatingTimer timer(1.0f, [&] { ++fired; });
    EXPECT_FALSE(timer.Tick(2.5f));
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(timer.currentTime(), 0.0f);
    timer.Tick(0.9f);
    EXPECT_EQ(fired, 1);
}

class Clockwork : public TimedBehaviour {
public:
    using TimedBehaviour::m_ActiveTimers;
};

class TimedBehaviourTest : public EngineTest {};

TEST_F(TimedBehaviourTest, OneShotsLeaveWhenTheyFireAndRepeatersStay) {
    LogCapture log;
    Clockwork& clock = scene().CreateObject("clock").AddComponent<Clockwork>();
    int once = 0, repeats = 0;
    Timer oneShot(0.5f, [&] { ++once; });
    RepeatingTimer repeater(0.25f, [&] { ++repeats; });
    clock.StartTimer(oneShot);
    clock.StartTimer(repeater);
    clock.StartTimer(oneShot);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Timer already exists!"), 1);
    Seconds(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(clock.IsRunning(oneShot));
    EXPECT_FLOAT_EQ(oneShot.currentTime(), 0.0f); // stopped: reset
    EXPECT_EQ(repeats, 4);

    clock.PauseTimer(repeater);
    Seconds(0.1);
    const float kept = repeater.currentTime();
    Seconds(1.0);
    EXPECT_EQ(repeats, 4);
    EXPECT_FLOAT_EQ(repeater.currentTime(), kept); // paused timers keep their time

    engine->time().timeScale = 0.0f; // timers run on game time
    clock.StartTimer(oneShot);
    Seconds(2.0);
    EXPECT_EQ(once, 1);
}

} // namespace
} // namespace hf
