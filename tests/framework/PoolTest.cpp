/*
 * Checks the bookkeeping of a pool of plain ints first, then the scene-side pooling. The early
 * tests drive Pool through its factory, reset and return callbacks. PoolManagerTest then loads a
 * template, lets a manager build its pool during the first frame, and sends copies out and back
 * through Poolable's static calls. Those calls are not handed a manager, so whether the test has
 * made one decides between reuse and destruction.
 */
#include "EngineTest.h"
#include "Probe.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/FrameworkTypes.h"
#include "framework/PoolManager.h"

namespace hf {
namespace {

TEST(PoolTest, HandsOutLastReturnedFirstAndGrowsOneAtATime) {
    int made = 0;
    // The factory numbers its products, so a value tells which element came back and the counter
    // tells whether a new one was built.
    Pool<int> pool([&] { return ++made; });
    EXPECT_EQ(pool.totalCount(), 0u);
    EXPECT_EQ(pool.Get(), 1); // empty: exactly one new element
    EXPECT_EQ(pool.totalCount(), 1u);
    const int b = pool.Get();
    // Going back in the order 1, 2, they must come out as 2, 1. The counter stays at 2 because
    // both requests are met from stock.
    pool.Return(1);
    pool.Return(b);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(made, 2);
}

TEST(PoolTest, ReturnRejectsStrangersAndDoubleReturns) {
    // The capacity of 1 makes one 7 at construction, so the pool knows the value before any Get.
    Pool<int> pool([] { return 7; }, 1);
    try {
        pool.Return(7); // never handed out: already available
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Trying to return an item to a pool that does not contain it: 7, ", 0),
                  0u);
    }
    EXPECT_THROW(pool.Return(8), InvalidOperationError);
    EXPECT_THROW(Pool<int>(nullptr), ArgumentNullError);
}

TEST(PoolTest, ResetRunsOnHandOutAndReturnAllReturnsOnlyWhatIsOut) {
    std::vector<int> reset, preReturned;
    int next = 0;
    // Three elements exist from the start and two go out, so ReturnAll must visit two and leave
    // three available.
    Pool<int> pool([&] { return next++; }, [&](int v) { reset.push_back(v); }, 3);
    const int a = pool.Get();
    pool.Get([](int) {}); // the override replaces the default reset
    EXPECT_EQ(reset, (std::vector<int>{a}));
    pool.ReturnAll([&](int v) { preReturned.push_back(v); });
    EXPECT_EQ(preReturned.size(), 2u);
    EXPECT_EQ(pool.availableCount(), 3u);
}

TEST(PoolTest, AFactoryThatMakesNothingFailsToGrow) {
    Pool<Ref<SceneObject>> pool([] { return Ref<SceneObject>(); });
    try {
        pool.Get();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Failed to grow pool");
    }
}

class PoolManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameworkTypes();
        prefab = &engine->assets().LoadTemplate("prefabs/Pooled.json");
    }
    PoolManager& MakeManager() {
        PoolManager& m = scene().CreateObject("pools").AddComponent<PoolManager>();
        // Filling the list after AddComponent is early enough, because the pools are built in the
        // first frame.
        m.poolables.emplace_back(prefab->GetComponent<Poolable>());
        return m;
    }
    SceneObject* prefab = nullptr;
};

TEST_F(PoolManagerTest, PoolsFillAtStartAndCopiesComeAndGoUnderTheManager) {
    PoolManager& manager = MakeManager();
    Frames(1);
    auto* pool = manager.FindPool(*prefab->GetComponent<Poolable>());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->totalCount(), 3u); // the template's initialPoolCapacity
    for (const auto& copy : pool->all()) {
        EXPECT_FALSE(copy->sceneObject().activeSelf());
        EXPECT_EQ(copy->transform().parent(), &manager.transform());
    }

    SceneObject& taken = Poolable::TryGetPoolable(*prefab);
    EXPECT_TRUE(taken.activeInHierarchy());
    EXPECT_EQ(taken.GetComponent<Poolable>()->pool, pool);
    // Moved out from under the manager first, so that the parent check below proves that the
    // release puts it back.
    taken.transform().SetParent(nullptr);
    Poolable::TryPool(taken);
    EXPECT_FALSE(taken.activeSelf());
    EXPECT_EQ(taken.transform().parent(), &manager.transform());
    EXPECT_THROW(taken.GetComponent<Poolable>()->Repool(), InvalidOperationError); // second release
}

TEST_F(PoolManagerTest, WithoutAManagerCopiesAreFreshAndReleasesDestroy) {
    SceneObject& fresh = Poolable::TryGetPoolable(*prefab);
    EXPECT_EQ(fresh.GetComponent<Poolable>()->pool, nullptr);
    // The Ref turns false once its object is gone, which is how the test sees the destruction
    // after the next frame.
    Ref<SceneObject> ref(fresh);
    Poolable::TryPool(fresh);
    Frames(1);
    EXPECT_FALSE(ref);

    SceneObject& plain = scene().CreateObject("plain");
    Ref<SceneObject> plainRef(plain);
    MakeManager();
    Poolable::TryPool(plain); // no Poolable: destroyed even with a manager
    Frames(1);
    EXPECT_FALSE(plainRef);
}

TEST_F(PoolManagerTest, ListingATemplateTwiceFailsAtStart) {
    LogCapture log;
    PoolManager& manager = MakeManager();
    // Two entries now share one key. The exception this raises does not leave Frames; it arrives
    // as a single logged error.
    manager.poolables.push_back(manager.poolables.front());
    Frames(1);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind(
                  "ArgumentError: An item with the same key has already been added.", 0),
              0u);
}

} // namespace
} // namespace hf
