/*
 * Runs enemy waves and the manager that chains them over simulated frames, and checks when spawns,
 * completion events and the level's win arrive. The fixture loads a small scene and can add
 * further waves and managers to it. A typical test subscribes to events, starts a wave with Init()
 * or a manager with StartWaves(), lets game time pass and compares the recorded times and counts.
 * Subscribing has to come first, because an empty wave completes inside Init() and a manager can
 * start its waves on activation.
 */
#include "engine/assets/LoadError.h"
#include "game/GameTest.h"
#include "game/level/AutoTimedWave.h"
#include "game/level/LevelManager.h"
#include "game/level/WaveManager.h"

#include <algorithm>
#include <vector>

namespace hf {
namespace {

// Waves on the small fixture level, whose pools, nodes and agent kind they use.
class WaveTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetUpScene();
    }

    // Kept apart from SetUp() so that a test which calls StartGame() midway can load the scene
    // again; walker and start must then point into the newly loaded scene.
    void SetUpScene() {
        LoadScene("LevelSmall");
        Frames(1); // the pool manager creates its pools on its first update
        walker = &engine->assets().Load<AgentConfiguration>("data/agents/TestWalker.json");
        start = &Find<Node>("Start Node");
    }

    // Each delay becomes one instruction with the same agent and start node. The wave is not
    // started here: the test calls Init() or hands the wave to a manager.
    template <class W> W& MakeWave(const std::vector<float>& delays) {
        SceneObject& object = scene().CreateObject("Extra Wave");
        W& wave = object.AddComponent<W>();
        for (float delay : delays)
            wave.spawnInstructions.push_back({Ref<AgentConfiguration>(walker), delay, Ref<Node>(start)});
        return wave;
    }

    // An inactive object's manager, so the test can subscribe before it is created.
    WaveManager& MakeManager(std::initializer_list<Wave*> list, bool startWavesOnAwake = false) {
        SceneObject& object = scene().CreateObject("Extra Waves", nullptr, false);
        auto& manager = object.AddComponent<WaveManager>();
        manager.startWavesOnAwake = startWavesOnAwake;
        for (Wave* wave : list)
            manager.waves.emplace_back(wave);
        return manager;
    }

    AgentConfiguration* walker = nullptr;
    Node* start = nullptr;
};

// Spawn times are only observed on frame boundaries, so time tolerances are given as multiples of
// one frame.
constexpr double k_Frame = 1.0 / 60.0;

TEST_F(WaveTest, DelaysCountFromThePreviousSpawnAndZeroDelaysChain) {
    Wave& wave = Find<Wave>("Wave 1"); // delays 1, 0, 2
    std::vector<double> times;
    wave.spawnEnemy.Subscribe([&](int) { times.push_back(Time::Get().time); });
    int completed = 0;
    wave.waveCompleted.Subscribe([&] { ++completed; });
    const double begin = Time::Get().time;
    wave.Init();
    // The last spawn is due at 1 + 0 + 2 = 3 s, which leaves half a second to spare.
    Seconds(3.5);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0] - begin, 1.0, 1.5 * k_Frame);
    // Exact equality is intended: a zero delay spawns in the same timer firing as its predecessor,
    // so both read the same clock value.
    EXPECT_EQ(times[1], times[0]);
    EXPECT_NEAR(times[2] - times[1], 2.0, 1.5 * k_Frame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(wave.progress(), 1.0f);
    EXPECT_EQ(LevelManager::instance()->numberOfEnemies(), 3);
}

TEST_F(WaveTest, AFirstZeroDelayWaitsForTheTimerFloor) {
    Wave& wave = MakeWave<Wave>({0});
    std::vector<double> times;
    wave.spawnEnemy.Subscribe([&](int) { times.push_back(Time::Get().time); });
    const double begin = Time::Get().time;
    wave.Init();
    Frames(1);
    // A first delay of 0 has no earlier spawn to chain to, so it goes through the timer and waits
    // its 0.1 s minimum instead of spawning in Init() or on the first frame.
    EXPECT_TRUE(times.empty());
    Seconds(0.2);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0] - begin, 0.1, 1.5 * k_Frame);
}

TEST_F(WaveTest, EmptyWaveCompletesAtOnce) {
    LogCapture log;
    TimedWave& wave = MakeWave<TimedWave>({});
    int completed = 0;
    wave.waveCompleted.Subscribe([&] { ++completed; });
    wave.Init();
    // No frame has run since Init(), so the event must have been raised inside that call.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(wave.progress(), 0.0f); // no wave timer was made
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LEVEL] Empty Wave"));
}

// The first wave is current from 0 to 1 s and the second from 1 to 2 s, but their spawn delays run
// longer: the first spawns at 0.5, 2.5 and 4.5 s, the second at 1.5 and 4.5 s. Spawning counts as
// completed at 2 s, when the last wave timer ends, not at the last spawn.
TEST_F(WaveTest, TimedWavesOverlapAndTheLastTimerEndsSpawning) {
    TimedWave& first = MakeWave<TimedWave>({0.5f, 2.0f, 2.0f});
    first.timeToNextWave = 1.0f;
    TimedWave& second = MakeWave<TimedWave>({0.5f, 3.0f});
    second.timeToNextWave = 1.0f;
    WaveManager& manager = MakeManager({&first, &second});
    manager.sceneObject().SetActive(true);

    std::vector<double> spawns;
    manager.spawnEnemy.Subscribe([&](int) { spawns.push_back(Time::Get().time); });
    double completedAt = -1;
    manager.spawningCompleted.Subscribe([&] { completedAt = Time::Get().time; });
    const double begin = Time::Get().time;
    manager.StartWaves();

    Seconds(0.5);
    EXPECT_NEAR(first.progress(), 0.5f, 0.05f); // follows the wave timer
    // Now 1.2 s in, past the first wave's 1 s timer, so the manager has moved on.
    Seconds(0.7);
    EXPECT_EQ(manager.waveNumber(), 2);
    EXPECT_EQ(manager.currentWave(), &second);
    Seconds(1.0);
    EXPECT_NEAR(completedAt - begin, 2.0, 2 * k_Frame);
    EXPECT_EQ(manager.waveNumber(), manager.totalWaves());
    Seconds(3.0);
    // Both waves went on spawning after they were over: 3 + 2 spawns, all forwarded.
    EXPECT_EQ(spawns.size(), 5u);
}

TEST_F(WaveTest, AWaveListedTwiceRunsInFullBothTimes) {
    // A plain wave ends with its last spawn, so two passes take 2 * (0.5 + 0 + 0.5) = 2 s. The
    // timed one takes 2 * 1.5 = 3 s. Both fit in the 4 s below.
    for (bool timed : {false, true}) {
        StartGame();
        SetUpScene();
        Wave& wave = timed ? MakeWave<TimedWave>({0.5f, 0.0f, 0.5f}) : MakeWave<Wave>({0.5f, 0.0f, 0.5f});
        if (timed)
            static_cast<TimedWave&>(wave).timeToNextWave = 1.5f; // restarted by its own wave timer
        WaveManager& manager = MakeManager({&wave, &wave});
        int spawns = 0, completed = 0;
        manager.spawnEnemy.Subscribe([&](int) { ++spawns; });
        manager.spawningCompleted.Subscribe([&] { ++completed; });
        manager.sceneObject().SetActive(true);
        manager.StartWaves();

        Seconds(4);
        // Three instructions run twice. If the manager kept its first subscription when the same
        // wave came round again, the second pass would be forwarded twice and the count would be
        // 9.
        EXPECT_EQ(spawns, 6) << (timed ? "timed" : "plain"); // forwarded once each
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(manager.waveNumber(), 2);
        EXPECT_FALSE(wave.hasSpawnsLeft());
    }
}

TEST_F(WaveTest, WavesStartedOnCreationAndAgainByTheLevelStartOnce) {
    Wave& wave = MakeWave<Wave>({0.5f, 0.5f});
    WaveManager& manager = MakeManager({&wave}, true);
    int changed = 0, spawns = 0, completed = 0;
    manager.waveChanged.Subscribe([&] { ++changed; });
    manager.spawnEnemy.Subscribe([&](int) { ++spawns; });
    manager.spawningCompleted.Subscribe([&] { ++completed; });
    // The counters are subscribed before this line because activation alone sets the waves going;
    // the explicit call that follows must not restart them or raise waveChanged again.
    manager.sceneObject().SetActive(true); // starts them
    manager.StartWaves();                  // as the level does on entering SpawningEnemies

    Seconds(1.5);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(spawns, 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(WaveTest, AWaveOutlivingItsManagerRunsToItsEnd) {
    Wave& wave = MakeWave<Wave>({0.2f, 0.2f});
    WaveManager& manager = MakeManager({&wave});
    manager.sceneObject().SetActive(true);
    manager.StartWaves();
    int spawns = 0, completed = 0;
    // Subscribed on the wave itself, since the manager that would forward its events is about to
    // be destroyed.
    wave.spawnEnemy.Subscribe([&](int) { ++spawns; });
    wave.waveCompleted.Subscribe([&] { ++completed; });
    Destroy(manager.sceneObject());
    // Both spawns are due by 0.2 + 0.2 = 0.4 s.
    Seconds(0.5); // its events no longer reach the manager
    EXPECT_EQ(spawns, 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(WaveTest, ALongRunOfZeroDelaysSpawnsInOneTimerFiring) {
    // Instructions without an agent count as spawned without making one: a cheap long run.
    Wave& wave = MakeWave<Wave>({});
    // Only the first instruction gets a delay; the rest chain from it. Handling each chained spawn
    // by a nested call would go 200000 calls deep, so this also guards against using up the stack.
    wave.spawnInstructions.assign(200000, SpawnInstruction{});
    wave.spawnInstructions.front().delayToSpawn = 0.5f;
    int completed = 0;
    wave.waveCompleted.Subscribe([&] { ++completed; });
    wave.Init();
    // The first spawn is due at 0.5 s, so progress is read at 0.45 s and again at 0.55 s, one
    // check on either side of the firing.
    Seconds(0.45);
    EXPECT_EQ(wave.progress(), 0.0f);
    Seconds(0.1); // one firing of the spawn timer
    EXPECT_EQ(wave.progress(), 1.0f);
    EXPECT_EQ(completed, 1);
}

// The wave timer ends at 0.5 s, when the first agent is already dead, yet a second spawn is due at
// 0.2 + 1.0 = 1.2 s. A win at 0.5 s would mean the level ignored spawns still to come.
TEST_F(WaveTest, TheLevelIsWonOnlyOnceTheLastTimedWaveHasSpawned) {
    // In the second pass the last instruction has no agent, so no death follows it. The level must
    // then notice that it is won from the spawn step itself.
    for (bool lastSpawnsNothing : {false, true}) {
        StartGame();
        SetUpScene();
        LevelManager& level = *LevelManager::instance();
        TimedWave& wave = MakeWave<TimedWave>({0.2f, 1.0f});
        wave.timeToNextWave = 0.5f; // over before its second spawn
        if (lastSpawnsNothing)
            wave.spawnInstructions[1].agentConfiguration.Reset();
        // Replaces the scene's own waves, and has to happen before BuildingCompleted() moves the
        // level on towards spawning.
        level.waveManager()->waves = {Ref<Wave>(&wave)};
        double wonAt = -1;
        level.levelCompleted.Subscribe([&] { wonAt = Time::Get().time; });
        const double begin = Time::Get().time;
        level.BuildingCompleted();

        // Stepping one frame at a time kills each agent right after it appears, which keeps the
        // win within a few frames of the last spawn.
        while (Time::Get().time - begin < 2.0) {
            Frames(1);
            std::vector<Agent*> alive; // every agent falls as soon as it is out
            scene().FindObjectsOfType(alive);
            for (Agent* agent : alive)
                agent->Kill();
        }
        EXPECT_NEAR(wonAt - begin, 1.2, 2.5 * k_Frame) << (lastSpawnsNothing ? "spawns nothing" : "spawns");
    }
}

// Expected delay range for one difficulty, with the rule that turns the sum of the drawn delays
// into the wave's duration.
struct AutoCase {
    WaveDifficulty difficulty;
    float minDelay, maxDelay;
    float (*duration)(float sum);
};

TEST_F(WaveTest, AutoTimedWavesDrawTheirAgentsAndDuration) {
    // For example, delays adding up to 8 s give an Easy wave of 8 - 5 = 3 s, while a sum of 4 s is
    // kept as it is. A sum of 12 s gives 2 s for Random but is capped at 10 s for Difficult.
    const AutoCase cases[] = {
        {WaveDifficulty::Easy, 0.5f, 4.0f, [](float s) { return s > 5 ? s - 5 : s; }},
        {WaveDifficulty::Meduim, 0.5f, 3.5f, [](float s) { return s > 10 ? s - 10 : s; }},
        {WaveDifficulty::Difficult, 0.7f, 4.0f, [](float s) { return std::min(s, 10.0f); }},
        {WaveDifficulty::SuperDifficult, 0.7f, 4.0f, [](float s) { return std::min(s, 15.0f); }},
        {WaveDifficulty::Random, 0.5f, 4.0f, [](float s) { return s > 10 ? s - 10 : s; }},
    };
    Node& end = Find<Node>("End Node");
    for (const AutoCase& c : cases) {
        // The zero delays lie below every minimum in the table, so an instruction that Init()
        // failed to redraw would fail the range check.
        AutoTimedWave& wave = MakeWave<AutoTimedWave>({0, 0, 0, 0, 0, 0});
        // Filling all four pools with the same agent makes the expected agent independent of which
        // pools a difficulty draws from.
        for (auto* pool :
             {&wave.easyAgents, &wave.meduimAgents, &wave.difficultAgents, &wave.superDifficultAgents})
            pool->emplace_back(walker);
        wave.defaultStartNodes = {Ref<Node>(start), Ref<Node>(&end)};
        wave.waveDifficulty = c.difficulty;
        wave.Init();
        float sum = 0;
        for (const SpawnInstruction& i : wave.spawnInstructions) {
            EXPECT_GE(i.delayToSpawn, c.minDelay);
            EXPECT_LE(i.delayToSpawn, c.maxDelay);
            EXPECT_EQ(i.agentConfiguration.Get(), walker);
            EXPECT_TRUE(i.startingNode == start || i.startingNode == &end);
            sum += i.delayToSpawn;
        }
        EXPECT_FLOAT_EQ(wave.timeToNextWave, c.duration(sum)) << static_cast<int>(c.difficulty);
    }
}

TEST_F(WaveTest, AutoTimedWaveIsReproducibleWithAFixedSeed) {
    auto draw = [this] {
        AutoTimedWave& wave = MakeWave<AutoTimedWave>({0, 0, 0, 0});
        wave.easyAgents.emplace_back(walker);
        wave.defaultStartNodes = {Ref<Node>(start), Ref<Node>(&Find<Node>("End Node"))};
        wave.Init();
        std::vector<float> drawn;
        for (const SpawnInstruction& i : wave.spawnInstructions)
            drawn.push_back(i.delayToSpawn);
        drawn.push_back(wave.timeToNextWave);
        return drawn;
    };
    // The second draw follows a new StartGame(), so that both begin at the same point of the
    // random sequence; drawing twice in one game would go on from where the first draw stopped.
    // The floats are compared exactly.
    const std::vector<float> first = draw();
    StartGame();
    SetUpScene();
    EXPECT_EQ(draw(), first);
}

// With no agents to draw from, Init() leaves the listed delays alone and the duration at 0. The
// wave therefore ends at the timer minimum, well before its first spawn at 1 s.
TEST_F(WaveTest, AutoTimedWaveWithoutItsPoolEndsOnItsFirstTick) {
    AutoTimedWave& wave = MakeWave<AutoTimedWave>({1, 1});
    wave.waveDifficulty = WaveDifficulty::Difficult; // no difficult agents
    int completed = 0;
    wave.waveCompleted.Subscribe([&] { ++completed; });
    wave.Init();
    EXPECT_EQ(wave.timeToNextWave, 0.0f);
    EXPECT_EQ(wave.spawnInstructions[0].delayToSpawn, 1.0f);
    Seconds(0.15); // the 0.1 s floor
    EXPECT_EQ(completed, 1);
}

TEST_F(WaveTest, AWaveNamingAMissingAgentFailsToLoad) {
    // Caught by hand rather than with a throw assertion because the message matters: it must lead
    // from the scene file through the field to the missing asset.
    try {
        LoadScene("BadWave");
        FAIL() << "the scene loaded";
    } catch (const LoadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("scenes/BadWave.json"), std::string::npos) << message;
        EXPECT_NE(message.find("spawnInstructions[0].agentConfiguration"), std::string::npos) << message;
        EXPECT_NE(message.find("data/agents/Missing.json: file not found"), std::string::npos) << message;
    }
    // A failed load leaves the scene that was active before it in place.
    EXPECT_EQ(engine->scenes().activeSceneName(), "LevelSmall");
}

} // namespace
} // namespace hf
