#include "EngineTest.h"
#include "Probe.h"

namespace hf {
namespace {

using Journal = std::vector<std::string>;

// The journal outlives the engine, whose shutdown still runs hooks that write to it.
class FrameLoopTest : public EngineTest {
protected:
    std::vector<std::string> j;
};

// Routines written as members of a component, as game code does.
class Waiter : public Component {
public:
    std::vector<std::string> notes;
    Routine WaitGame(float s) {
        notes.push_back("begin");
        co_await WaitForSeconds{s};
        notes.push_back("game");
    }
    Routine WaitReal(float s) {
        co_await WaitForSecondsRealtime{s};
        notes.push_back("real");
    }
};

TEST_F(FrameLoopTest, TimeScaleZeroStopsScaledTimeAndFixedStepsButNotUnscaledTime) {
    Probe& p = Probe::Add(scene().CreateObject("o"), j, "p");
    p.journalUpdates = true;
    Frames(60);
    EXPECT_EQ(std::count(j.begin(), j.end(), "p.FixedUpdate"), 50); // 1 s of 0.02 s steps

    Time& time = engine->time();
    const double scaled = time.time, unscaled = time.unscaledTime;
    time.timeScale = 0.0f;
    j.clear();
    Frames(30);
    EXPECT_EQ(std::count(j.begin(), j.end(), "p.FixedUpdate"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "p.Update"), 30);
    EXPECT_DOUBLE_EQ(time.time, scaled);
    EXPECT_FLOAT_EQ(time.deltaTime, 0.0f);
    EXPECT_NEAR(time.unscaledTime - unscaled, 0.5, 1e-4);
}

TEST_F(FrameLoopTest, RoutinesResumeAfterTheirWait) {
    Waiter& w = scene().CreateObject("w").AddComponent<Waiter>();
    w.StartRoutine(w.WaitGame(0.5f));
    w.StartRoutine(w.WaitReal(0.5f));
    EXPECT_EQ(w.notes, (std::vector<std::string>{"begin"})); // runs at once up to the first wait
    engine->time().timeScale = 0.0f;
    Seconds(1.0);
    EXPECT_EQ(w.notes, (std::vector<std::string>{"begin", "real"})); // game time is frozen
    engine->time().timeScale = 1.0f;
    Seconds(0.4);
    EXPECT_EQ(w.notes.size(), 2u);
    Seconds(0.2);
    EXPECT_EQ(w.notes.back(), "game");
}

TEST_F(FrameLoopTest, RoutinesEndWhenTheirObjectIsDeactivated) {
    Waiter& w = scene().CreateObject("w").AddComponent<Waiter>();
    w.StartRoutine(w.WaitGame(0.1f));
    w.sceneObject().SetActive(false);
    w.sceneObject().SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(w.notes, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(engine->lifecycle().routines().count(), 0u);
}

struct CountingSystem : EngineSystem {};
struct OtherSystem : EngineSystem {};

// A system is found once it has joined, by its own type or a base, in the engine it
// joined: a later engine, perhaps at the same address, starts with none.
TEST_F(FrameLoopTest, SystemsAreFoundInTheEngineTheyJoinedFromTheMomentTheyJoin) {
    EXPECT_EQ(engine->GetSystem<CountingSystem>(), nullptr);
    OtherSystem& other = engine->AddSystem<OtherSystem>();
    EXPECT_EQ(engine->GetSystem<CountingSystem>(), nullptr);
    CountingSystem& counting = engine->AddSystem<CountingSystem>();
    EXPECT_EQ(engine->GetSystem<CountingSystem>(), &counting);
    EXPECT_EQ(engine->GetSystem<OtherSystem>(), &other);
    EXPECT_EQ(engine->GetSystem<EngineSystem>(), &other); // the first that joined

    // As many systems as the first engine had, none of them of the type asked for.
    engine.reset();
    StartEngine(HOLDFAST_TEST_FIXTURES);
    EXPECT_EQ(engine->GetSystem<EngineSystem>(), nullptr);
    engine->AddSystem<OtherSystem>();
    engine->AddSystem<OtherSystem>();
    EXPECT_EQ(engine->GetSystem<CountingSystem>(), nullptr);
    CountingSystem& again = engine->AddSystem<CountingSystem>();
    EXPECT_EQ(engine->GetSystem<CountingSystem>(), &again);
}

} // namespace
} // namespace hf
