/*
 * Takes the engine's scene manager through scene changes by name. LoadSceneNow sets the starting
 * scene at once, while LoadScene waits for the end of the frame, so the cases request a change,
 * run one frame and then look at the active scene. Persistent objects survive the change, and a
 * failed load leaves the current scene in place.
 */
#include "EngineTest.h"
#include "Probe.h"
#include "TestComponents.h"
#include "engine/core/Log.h"

namespace hf {
namespace {

class SceneManagerTest : public EngineTest {
protected:
    std::vector<std::string> j; // outlives the engine, whose shutdown still runs hooks
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
    }
};

TEST_F(SceneManagerTest, SceneChangesHappenAtTheEndOfTheFrameAndKeepPersistentObjects) {
    engine->scenes().LoadSceneNow("Basic");
    SceneObject& keeper = scene().CreateObject("Keeper");
    Probe::Add(keeper, j, "keeper").journalUpdates = false;
    DontDestroyOnLoad(keeper);
    Ref<SceneObject> alpha(scene().Find("Alpha"));

    engine->scenes().LoadScene("Other");
    EXPECT_EQ(engine->scenes().activeSceneName(), "Basic"); // not yet
    Frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Other");
    // The reference was taken before the change and tests false once Alpha is destroyed with its
    // scene; a raw pointer could not be asked.
    EXPECT_FALSE(alpha);
    EXPECT_NE(scene().Find("Gamma"), nullptr);
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_EQ(&keeper.scene(), &engine->scenes().persistentScene());
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.OnDestroy"), 0);
}

TEST_F(SceneManagerTest, ABrokenSceneLeavesTheCurrentOneAndLogsTheError) {
    LogCapture log;
    engine->scenes().LoadSceneNow("Other");
    engine->scenes().LoadScene("Missing");
    Frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Other");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadError: scenes/Missing.json: no scene named 'Missing'"));
}

} // namespace
} // namespace hf
