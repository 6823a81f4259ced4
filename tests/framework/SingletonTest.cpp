/*
 * Checks who holds a singleton's slot as objects are added, destroyed and carried across scene
 * loads. Adding the component claims the slot at once if it is free; a later copy leaves the
 * holder alone and has its own object destroyed by the next frame. Director stands for the kind
 * that ends with its scene, Keeper for the kind that outlives it.
 */
#include "framework/Singleton.h"

#include "EngineTest.h"
#include "TestComponents.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {
namespace {

class Director : public Singleton<Director> {};
class Keeper : public PersistentSingleton<Keeper> {};

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
        TypeRegistry::Get().RegisterComponent<Keeper>("Keeper");
    }
};

TEST_F(SingletonTest, ADuplicateDestroysItsOwnObjectAndTheFirstStays) {
    Director& first = scene().CreateObject("first").AddComponent<Director>();
    SceneObject& second = scene().CreateObject("second");
    second.AddComponent<Director>();
    EXPECT_EQ(Director::instance().Get(), &first);
    // The duplicate's object still exists here, as its destruction waits for the frame to run; the
    // Ref then reports it.
    Ref<SceneObject> secondRef(second);
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Director::instance().Get(), &first);
}

TEST_F(SingletonTest, DestroyingTheInstanceFreesTheSlot) {
    Director& first = scene().CreateObject("first").AddComponent<Director>();
    EXPECT_TRUE(Director::instanceExists());
    // Destroyed without waiting for a frame, so the slot can be checked, and claimed again,
    // straight away.
    DestroyImmediate(first.sceneObject());
    EXPECT_FALSE(Director::instanceExists());
    Director& next = scene().CreateObject("next").AddComponent<Director>();
    EXPECT_EQ(Director::instance().Get(), &next);
}

TEST_F(SingletonTest, ScenesReplaceOrdinaryInstancesAndKeepPersistentOnes) {
    scene().CreateObject("director").AddComponent<Director>();
    Keeper& keeper = scene().CreateObject("keeper").AddComponent<Keeper>();
    engine->scenes().LoadSceneNow("Other");
    EXPECT_FALSE(Director::instanceExists()); // the old scene's instance went with it
    // Comparing addresses shows that the very same component survived the load, not a new one in
    // its place.
    EXPECT_EQ(Keeper::instance().Get(), &keeper);

    // A persistent copy placed in a later scene destroys itself.
    SceneObject& copy = scene().CreateObject("keeper copy");
    copy.AddComponent<Keeper>();
    Ref<SceneObject> copyRef(copy);
    Frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(Keeper::instance().Get(), &keeper);
}

} // namespace
} // namespace hf
