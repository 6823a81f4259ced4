#include "EngineTest.h"
#include "Probe.h"
#include "TestComponents.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace hf {
namespace {

using Journal = std::vector<std::string>;

// The journal outlives the engine, whose shutdown still runs hooks that write to it.
class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> j;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    SceneObject& o = scene().CreateObject("o");
    Probe::Add(o, j, "p");
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable"})); // at creation, before any frame
    j.clear();
    Frames(1);
    // Start before the first per-frame call; fixed steps (0.02 s) come before Update:
    // the first 1/60 s frame has no fixed step yet, the second has one.
    EXPECT_EQ(j, (Journal{"p.Start", "p.Update", "p.LateUpdate"}));
    j.clear();
    Frames(1);
    EXPECT_EQ(j, (Journal{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenOfInactiveParentsWaitForActivation) {
    SceneObject& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = scene().CreateObject("child", &parent.transform());
    Probe::Add(child, j, "c");
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    Frames(2);
    EXPECT_TRUE(j.empty());

    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(j.back(), "c.OnDisable");
    j.clear();
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c.OnEnable"})); // Awake only once
}

TEST_F(LifecycleTest, DisabledComponentsAreAwokenButStartWithTheirFirstEnabledFrame) {
    SceneObject& o = scene().CreateObject("o");
    Probe& p = Probe::Add(o, j, "p", false);
    p.journalUpdates = false;
    Frames(2);
    EXPECT_EQ(j, (Journal{"p.Awake"}));
    p.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.Start"}));
}

TEST_F(LifecycleTest, DestructionDisablesThenDestroysParentsFirst) {
    SceneObject& parent = scene().CreateObject("parent");
    SceneObject& child = scene().CreateObject("child", &parent.transform());
    Probe::Add(parent, j, "parent").journalUpdates = false;
    Probe::Add(child, j, "child").journalUpdates = false;
    Frames(1);
    j.clear();

    Ref<SceneObject> parentRef(parent), childRef(child);
    Destroy(parent);
    EXPECT_TRUE(parentRef); // deferred: still present until the end of the frame
    EXPECT_TRUE(j.empty());
    Frames(1);
    EXPECT_EQ(j, (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, ImmediateDestructionEndsPresenceAtOnce) {
    SceneObject& o = scene().CreateObject("o");
    Probe& p = Probe::Add(o, j, "p");
    Ref<Probe> ref(p);
    DestroyImmediate(o);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.back(), "p.OnDestroy");
    EXPECT_THROW(ref->enabled(), MissingReferenceError);
    Frames(1); // the destroyed component gets no further hooks
    EXPECT_EQ(j.back(), "p.OnDestroy");
}

// Lookups are remembered: whatever is destroyed, now or at the frame's end, or added in
// between, each lookup still finds the first live component of its type.
TEST_F(LifecycleTest, GetComponentFindsTheFirstLiveOneWhateverComesAndGoes) {
    SceneObject& o = scene().CreateObject("o");
    Probe& first = Probe::Add(o, j, "first");
    Probe& second = Probe::Add(o, j, "second");
    Holder& holder = o.AddComponent<Holder>();
    for (Probe* p : {&first, &second})
        p->journalUpdates = false;
    EXPECT_EQ(o.GetComponent<Probe>(), &first);
    EXPECT_EQ(o.GetComponent<Component>(), &first);
    EXPECT_EQ(o.GetComponent<Holder>(), &holder);
    EXPECT_EQ(o.GetComponent<Counter>(), nullptr);

    Destroy(first); // at the end of the frame
    Frames(1);
    EXPECT_EQ(o.GetComponent<Probe>(), &second);
    EXPECT_EQ(o.GetComponent<Component>(), &second);
    Counter& counter = o.AddComponent<Counter>();
    EXPECT_EQ(o.GetComponent<Counter>(), &counter);
    DestroyImmediate(second);
    Frames(1); // its storage goes: nothing may still point at it
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o.GetComponent<Component>(), &holder);
    Probe& third = Probe::Add(o, j, "third");
    third.journalUpdates = false;
    EXPECT_EQ(o.GetComponent<Probe>(), &third);
    EXPECT_EQ(o.GetComponent<Holder>(), &holder);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& o = scene().CreateObject("o");
    Probe& p = Probe::Add(o, j, "p");
    p.journalUpdates = false;
    Destroy(p);
    Frames(1);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(o.IsAlive());
    // Destruction waits for the end of the frame, so the component still had its Start.
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, AnErrorInOneUpdateIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    SceneObject& o = scene().CreateObject("o");
    Probe& bad = Probe::Add(o, j, "bad");
    bad.journalUpdates = false;
    bad.onUpdate = [] { throw ArgumentNullError("target"); };
    Probe::Add(o, j, "good");
    Frames(2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "good.Update"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "ArgumentNullError: Value cannot be null. (Parameter 'target')"), 2);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    SceneObject& o = scene().CreateObject("o");
    Probe& spawner = Probe::Add(o, j, "spawner");
    spawner.journalUpdates = false;
    bool spawned = false;
    spawner.onUpdate = [&] {
        if (!spawned)
            Probe::Add(o, j, "late").journalUpdates = false;
        spawned = true;
    };
    Frames(1);
    EXPECT_EQ(j.back(), "late.OnEnable");
    Frames(1);
    EXPECT_EQ(j.back(), "late.Start");
}

TEST_F(LifecycleTest, AnUpdatePassSeesComponentsEnabledAndDisabledDuringIt) {
    std::vector<Probe*> p;
    for (const char* tag : {"a", "b", "c", "d"}) {
        p.push_back(&Probe::Add(scene().CreateObject(tag), j, tag));
        p.back()->journalUpdates = false;
    }
    Frames(1);
    p[0]->SetEnabled(false);
    p[3]->SetEnabled(false);
    std::vector<std::string> updates;
    for (Probe* probe : p)
        probe->onUpdate = [&updates, probe] { updates.push_back(probe->tag); };
    // From inside b: a comes before it and waits for the next frame, d comes after it and
    // runs in this one, and c stops at once.
    p[1]->onUpdate = [&] {
        updates.push_back("b");
        p[0]->SetEnabled(true);
        p[3]->SetEnabled(true);
        p[2]->SetEnabled(false);
    };
    Frames(1);
    EXPECT_EQ(updates, (Journal{"b", "d"}));
    updates.clear();
    p[1]->onUpdate = [&] { updates.push_back("b"); };
    Frames(1);
    EXPECT_EQ(updates, (Journal{"a", "b", "d"}));
}

TEST_F(LifecycleTest, AComponentSkippingFixedUpdateKeepsItsOtherHooksWhenAndWhereverItSkips) {
    Probe& early = Probe::Add(scene().CreateObject("e"), j, "e"); // before its Start
    early.SkipFixedUpdate();
    Probe& mid = Probe::Add(scene().CreateObject("m"), j, "m");        // later, inside its Update
    Probe& off = Probe::Add(scene().CreateObject("f"), j, "f", false); // while switched off
    off.SkipFixedUpdate();
    const auto count = [&](const std::string& entry) { return std::count(j.begin(), j.end(), entry); };
    Frames(6);
    EXPECT_EQ(count("e.Start"), 1);
    EXPECT_EQ(count("e.FixedUpdate"), 0);
    EXPECT_EQ(count("e.Update"), 6);
    EXPECT_GT(count("m.FixedUpdate"), 0);

    mid.onUpdate = [&] {
        mid.SkipFixedUpdate();
        off.SetEnabled(true);
    };
    j.clear();
    Frames(1);
    mid.onUpdate = nullptr;
    EXPECT_EQ(count("m.Update"), 1); // it keeps its place in the pass it skips from
    mid.SetEnabled(false);
    mid.SetEnabled(true);
    j.clear();
    Frames(6);
    EXPECT_EQ(count("m.FixedUpdate") + count("f.FixedUpdate") + count("e.FixedUpdate"), 0);
    for (const char* update :
         {"e.Update", "m.Update", "f.Update", "e.LateUpdate", "m.LateUpdate", "f.LateUpdate"})
        EXPECT_EQ(count(update), 6) << update;
}

// A component made by type runs the hooks its type inherits as well as its own.
class DerivedProbe : public Probe {};

TEST_F(LifecycleTest, ComponentsMadeByTypeRunTheHooksTheyInherit) {
    DerivedProbe& d = scene().CreateObject("o").AddComponent<DerivedProbe>();
    d.journal = &j;
    d.tag = "d";
    Frames(2);
    EXPECT_EQ(j,
              (Journal{"d.Start", "d.Update", "d.LateUpdate", "d.FixedUpdate", "d.Update", "d.LateUpdate"}));
}

} // namespace
} // namespace hf
