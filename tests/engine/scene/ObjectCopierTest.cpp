/*
 * Copies small object trees with Instantiate and checks what the copy holds. Plain fields come out
 * equal, references to objects within the copied tree point at their counterparts in the copy, and
 * references to objects outside it stay as they were. The second case copies an inactive object
 * and follows its hooks through a journal, which shows that Awake and OnEnable wait until the copy
 * is activated.
 */
#include "EngineTest.h"
#include "Probe.h"
#include "TestComponents.h"

namespace hf {
namespace {

class ObjectCopierTest : public EngineTest {
protected:
    std::vector<std::string> j; // outlives the engine, whose shutdown still runs hooks
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
    }
};

TEST_F(ObjectCopierTest, ReferencesInsideTheCopyAreRetargetedAndOutsideOnesKept) {
    SceneObject& outside = scene().CreateObject("outside");
    Holder& stranger = outside.AddComponent<Holder>();

    SceneObject& root = scene().CreateObject("root");
    SceneObject& arm = scene().CreateObject("arm", &root.transform());
    Holder& top = root.AddComponent<Holder>();
    Holder& inner = arm.AddComponent<Holder>();
    Counter& counter = arm.AddComponent<Counter>();
    top.count = 7;
    top.label = "top";
    top.mode = TestMode::Angry;
    top.settings.values = {1, 2, 3};
    top.target = Ref<SceneObject>(arm);
    top.other = Ref<Holder>(inner);
    // The list mixes an inside and an outside reference, so the copier has to decide element by
    // element.
    top.others = {Ref<Holder>(inner), Ref<Holder>(stranger)};
    // The call's target is a reference too, held deep inside the event, and must be re-targeted
    // like a plain field.
    top.onFire.persistentCalls.push_back({Ref<Object>(&counter), "Increment", {}});
    // A value other than the default, so that the 0 expected on the copy shows this field is not
    // carried over.
    top.runtimeOnly = 99;
    inner.other = Ref<Holder>(stranger);
    arm.transform().SetLocalPosition({0, 2, 0});

    SceneObject& copy = Instantiate(root);
    Holder& copyTop = *copy.GetComponent<Holder>();
    SceneObject& copyArm = copy.transform().GetChild(0)->sceneObject();
    Holder& copyInner = *copyArm.GetComponent<Holder>();

    EXPECT_NE(&copy, &root);
    EXPECT_EQ(copyTop.count, 7);
    EXPECT_EQ(copyTop.label, "top");
    EXPECT_EQ(copyTop.mode, TestMode::Angry);
    EXPECT_EQ(copyTop.settings.values, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(copyTop.runtimeOnly, 0);
    EXPECT_EQ(copyTop.target.Get(), &copyArm); // inside: re-targeted
    EXPECT_EQ(copyTop.other.Get(), &copyInner);
    EXPECT_EQ(copyTop.others[0].Get(), &copyInner);
    EXPECT_EQ(copyTop.others[1].Get(), &stranger); // outside: kept
    EXPECT_EQ(copyInner.other.Get(), &stranger);
    EXPECT_EQ(copyArm.transform().localPosition(), Vector3(0, 2, 0));

    copyTop.onFire.Invoke(); // the wired call goes to the copy's counter
    EXPECT_EQ(copyArm.GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter.hits, 0);
}

TEST_F(ObjectCopierTest, TheCopyWakesOnlyOnceItsFieldsAreSet) {
    Probe::s_SharedJournal = &j;
    SceneObject& original = scene().CreateObject("original");
    // Switched off before the probe is added, so no hook runs on the original and the journal
    // entries below can come only from the copy.
    original.SetActive(false);
    Probe::Add(original, j, "p");
    Holder& h = original.AddComponent<Holder>();
    h.count = 5;
    EXPECT_TRUE(j.empty());

    SceneObject& copy = Instantiate(original);
    EXPECT_FALSE(copy.activeSelf()); // an inactive original gives an inactive copy
    EXPECT_TRUE(j.empty());
    copy.SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    EXPECT_EQ(copy.GetComponent<Holder>()->count, 5);
    // The pointer is static and would otherwise outlast j, which goes away with the fixture.
    Probe::s_SharedJournal = nullptr;
}

} // namespace
} // namespace hf
