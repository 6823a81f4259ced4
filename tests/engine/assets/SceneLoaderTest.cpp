#include "EngineTest.h"
#include "TestComponents.h"
#include "engine/assets/LoadError.h"

#include <fstream>

namespace hf {
namespace {

class SceneLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
    }
};

TEST_F(SceneLoaderTest, LoadsObjectsFieldsReferencesAndTemplates) {
    engine->scenes().LoadSceneNow("Basic");
    EXPECT_EQ(engine->scenes().activeSceneName(), "Basic");
    SceneObject* alpha = scene().Find("Alpha");
    SceneObject* beta = scene().Find("Beta");
    ASSERT_TRUE(alpha && beta);
    EXPECT_EQ(alpha->layer(), 9);
    EXPECT_EQ(alpha->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(alpha->transform().eulerAngles().y, 90.0f, 1e-3f);

    const Holder& h = *alpha->GetComponent<Holder>();
    EXPECT_EQ(h.count, 4);
    EXPECT_FLOAT_EQ(h.speed, 2.5f);
    EXPECT_EQ(h.label, "alpha");
    EXPECT_EQ(h.mask, (1u << 8) | (1u << 9));
    EXPECT_NEAR(h.tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(h.mode, TestMode::Asleep);
    EXPECT_FLOAT_EQ(h.settings.weight, 0.5f);
    EXPECT_EQ(h.settings.values, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(h.target.Get(), beta);
    EXPECT_EQ(h.other.Get(), beta->GetComponent<Holder>());
    ASSERT_EQ(h.others.size(), 2u);
    EXPECT_EQ(h.others[0].Get(), beta->GetComponent<Holder>()); // an object id picks its fitting component
    EXPECT_FALSE(h.others[1]);
    EXPECT_EQ(h.data->title, "Walker");
    EXPECT_FALSE(beta->GetComponent<Holder>()->enabled());

    h.onFire.Invoke();
    const Counter& counter = *beta->GetComponent<Counter>();
    EXPECT_EQ(counter.hits, 2);
    EXPECT_FLOAT_EQ(counter.lastAmount, 2.5f);

    // The template instance: its own fields, the scene's overrides, refs inside it re-targeted.
    SceneObject* unit = scene().Find("Beta/Unit A");
    ASSERT_TRUE(unit);
    const Holder& u = *unit->GetComponent<Holder>();
    EXPECT_EQ(u.count, 9);
    EXPECT_EQ(u.label, "overridden");
    EXPECT_EQ(unit->layer(), 8);
    EXPECT_EQ(u.other.Get(), unit->transform().Find("Arm")->sceneObject().GetComponent<Holder>());
    EXPECT_EQ(u.data.Get(), h.data.Get()); // assets load once
}

struct BadFile {
    const char* description;
    const char* scene;
    const char* expected; // the whole message, file first
};

void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.description;
}

class SceneLoaderErrorTest : public EngineTest, public testing::WithParamInterface<BadFile> {
protected:
    void SetUp() override {
        RegisterTestTypes();
        m_Folder = std::filesystem::temp_directory_path() / ("hf-loader-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder / "scenes");
        std::filesystem::copy(HOLDFAST_TEST_FIXTURES "/data", m_Folder / "data");
        std::filesystem::copy(HOLDFAST_TEST_FIXTURES "/project.json", m_Folder / "project.json");
        std::ofstream(m_Folder / "scenes" / "Bad.json") << GetParam().scene;
        StartEngine(m_Folder);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(m_Folder);
    }
    std::filesystem::path m_Folder;
};

TEST_P(SceneLoaderErrorTest, NamesTheFileTheObjectAndTheField) {
    try {
        engine->scenes().LoadSceneNow("Bad");
        FAIL() << "loaded a bad scene";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, std::string(GetParam().expected).size()),
                  GetParam().expected);
    }
    EXPECT_EQ(engine->scenes().activeSceneName(), "Untitled"); // the current scene stays
}

const BadFile k_BadFiles[] = {
    {"malformed", R"({"objects": [)", "scenes/Bad.json: malformed JSON"},
    {"no objects", R"({"things": []})", "scenes/Bad.json: a scene file needs an \"objects\" list"},
    {"unknown component", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
     "scenes/Bad.json: object 'X': unknown component type 'Nope'"},
    {"unknown field", R"({"objects": [{"name": "X", "components": [{"type": "Holder", "cuont": 1}]}]})",
     "scenes/Bad.json: object 'X': component Holder: unknown field 'cuont'"},
    {"wrong type", R"({"objects": [{"name": "X", "components": [{"type": "Holder", "count": "many"}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'count': expected a whole number, found \"many\""},
    {"nested field",
     R"({"objects": [{"name": "X", "components": [{"type": "Holder", "settings": {"values": [1, 2.5]}}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'settings.values[1]': expected a whole number"},
    {"bad enum", R"({"objects": [{"name": "X", "components": [{"type": "Holder", "mode": "Furious"}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'mode': unknown value \"Furious\" (expected one "
     "of Calm, Angry, Asleep)"},
    {"missing asset",
     R"({"objects": [{"name": "X", "components": [{"type": "Holder", "data": {"asset": "data/Missing.json"}}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'data': data/Missing.json: file not found"},
    {"escaping path",
     R"({"objects": [{"name": "X", "components": [{"type": "Holder", "data": {"asset": "../secret.json"}}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'data': ../secret.json: asset paths may not leave "
     "the assets folder"},
    {"unknown id",
     R"({"objects": [{"name": "X", "components": [{"type": "Holder", "target": {"ref": "ghost"}}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'target': no object with id 'ghost' in this file"},
    {"wrong component",
     R"({"objects": [{"id": "x", "name": "X", "components": [{"type": "Holder", "other": {"ref": "x/Counter"}}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'other': object 'x' has no Counter"},
    {"unknown method",
     R"({"objects": [{"id": "x", "name": "X", "components": [{"type": "Counter"}, {"type": "Holder", "onFire": [{"target": {"ref": "x/Counter"}, "method": "Explode"}]}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'onFire': no method 'Explode' on X (Counter)"},
    {"record not passed",
     R"({"objects": [{"id": "x", "name": "X", "components": [{"type": "Counter"}, {"type": "Holder", "onFire": [{"target": {"ref": "x/Counter"}, "method": "Record"}]}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'onFire': 'Record' takes a TestRecord, which this "
     "event does not pass"},
    {"record given in the file",
     R"({"objects": [{"id": "x", "name": "X", "components": [{"type": "Counter"}, {"type": "Holder", "onRecord": [{"target": {"ref": "x/Counter"}, "method": "Record", "argument": 3}]}]}]})",
     "scenes/Bad.json: object 'X': component Holder: field 'onRecord': 'Record' takes the event's "
     "TestRecord: the call cannot give an argument of its own"},
    {"duplicate id", R"({"objects": [{"id": "x"}, {"id": "x"}]})",
     "scenes/Bad.json: object 'x': the id 'x' is used twice"},
    {"unknown layer", R"({"objects": [{"name": "X", "layer": "Clouds"}]})",
     "scenes/Bad.json: object 'X': unknown layer \"Clouds\""},
};

INSTANTIATE_TEST_SUITE_P(BadFiles, SceneLoaderErrorTest, testing::ValuesIn(k_BadFiles), [](const auto& info) {
    std::string name = info.param.description;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST_F(SceneLoaderTest, AMissingSceneIsALoadError) {
    EXPECT_THROW(engine->scenes().LoadSceneNow("NoSuchScene"), LoadError);
    EXPECT_THROW(engine->scenes().LoadSceneNow("../Basic"), LoadError);
}

} // namespace
} // namespace hf
