/*
 * Checks timers alone, ticked by hand, and then under a TimedBehaviour that ticks them as engine
 * frames pass. A one-shot leaves the behaviour when it fires, while a repeating timer stays until
 * it is paused or stopped. The later tests change the set of running timers from inside callbacks,
 * where the order of the walk matters.
 */
#include "EngineTest.h"
#include "engine/core/Log.h"
#include "framework/TimedBehaviour.h"

#include <functional>
#include <memory>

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
    // Fires once and drops the other 1.5 s. Had they been kept, the tick of 0.9 below would fire
    // again. The answer is false although it fired, unlike a one-shot's true.
    EXPECT_FALSE(timer.Tick(2.5f));
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(timer.currentTime(), 0.0f);
    timer.Tick(0.9f);
    EXPECT_EQ(fired, 1);
}

// Makes members of the base class reachable from the tests.
class Clockwork : public TimedBehaviour {
public:
    using TimedBehaviour::m_ActiveTimers;
    using TimedBehaviour::ReplaceTimer;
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
    // Starting a timer that is already running only logs a warning; the timer is not added twice.
    clock.StartTimer(oneShot);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Timer already exists!"), 1);
    // One second holds one run of 0.5 s, since the one-shot does not come back, and four of 0.25
    // s.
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

TEST_F(TimedBehaviourTest, CallbacksMayReplaceTheirOwnTimerAndStopOthers) {
    Clockwork& clock = scene().CreateObject("clock").AddComponent<Clockwork>();
    std::unique_ptr<Timer> slot;
    int rearmed = 0;
    std::function<void()> rearm = [&] {
        ++rearmed; // frees the firing timer's place while it runs
        clock.StartTimer(clock.ReplaceTimer(slot, std::make_unique<Timer>(0.5f, rearm)));
    };
    // The first timer is started by hand, and each callback starts the next. Firing at 0.5, 1.0
    // and 1.5 s gives three within 1.6 s, with a fourth timer still running in the slot.
    clock.StartTimer(clock.ReplaceTimer(slot, std::make_unique<Timer>(0.5f, rearm)));
    Seconds(1.6);
    EXPECT_EQ(rearmed, 3);
    EXPECT_TRUE(clock.IsRunning(*slot));

    // The walk goes last to first: the stopper runs first, and the stopped timer is not ticked.
    int stoppedFired = 0;
    // Both timers come due in the same frame, so only the order of the walk decides whether this
    // one fires.
    Timer stopped(0.1f, [&] { ++stoppedFired; });
    Timer stopper(0.1f, [&] { clock.StopTimer(stopped); });
    clock.StartTimer(stopped);
    clock.StartTimer(stopper);
    Seconds(0.2);
    EXPECT_EQ(stoppedFired, 0);
}

} // namespace
} // namespace hf
