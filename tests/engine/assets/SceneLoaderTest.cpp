/*
 * Loads scenes through a running engine and compares either the resulting objects or the error
 * text with what each input should give. A good scene is checked value by value first. Then a
 * table of broken scenes drives a parameterised suite: each row is written into a temporary
 * project, the engine is started on that folder, and the start of the LoadError message is
 * compared with the row's text. Small helpers build the repetitive or very large inputs. The last
 * tests cover scene names and symbolic links that could lead outside the folders they belong to.
 */
#include "EngineTest.h"
#include "TestComponents.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"

#include <fstream>

namespace hf {
namespace {

class SceneLoaderTest : public EngineTest {
protected:
    // The engine is started by the base class here, so the component types are registered after
    // it. That is early enough because each test loads its scene later, in its own body.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
    }
};

// Object names, component fields, references and event calls of one scene are checked together,
// because several of them point at each other: Alpha's Holder refers to Beta, to Beta's Holder
// and, through onFire, to Beta's Counter.
TEST_F(SceneLoaderTest, LoadsObjectsFieldsReferencesAndTemplates) {
    engine->scenes().LoadSceneNow("Basic");
    EXPECT_EQ(engine->scenes().activeSceneName(), "Basic");
    SceneObject* alpha = scene().Find("Alpha");
    SceneObject* beta = scene().Find("Beta");
    // A fatal assertion, since both pointers are dereferenced from here on.
    ASSERT_TRUE(alpha && beta);
    EXPECT_EQ(alpha->layer(), 9);
    EXPECT_EQ(alpha->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(alpha->transform().eulerAngles().y, 90.0f, 1e-3f);

    const Holder& h = *alpha->GetComponent<Holder>();
    EXPECT_EQ(h.count, 4);
    EXPECT_FLOAT_EQ(h.speed, 2.5f);
    EXPECT_EQ(h.label, "alpha");
    // Bits 8 and 9 give 256 + 512 = 768. The mask holds one bit per layer number, not the numbers
    // themselves.
    EXPECT_EQ(h.mask, (1u << 8) | (1u << 9));
    // An alpha of 128 out of 255 is about 0.50196. The tolerance of 1e-6 is tight enough to tell
    // it from a plain 0.5.
    EXPECT_NEAR(h.tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(h.mode, TestMode::Asleep);
    EXPECT_FLOAT_EQ(h.settings.weight, 0.5f);
    EXPECT_EQ(h.settings.values, (std::vector<std::int32_t>{4, 5}));
    // The target field resolves to the object itself, the next one to a component on that object.
    // Comparing addresses proves that the reference leads to the loaded instance and not to an
    // equal copy.
    EXPECT_EQ(h.target.Get(), beta);
    EXPECT_EQ(h.other.Get(), beta->GetComponent<Holder>());
    // Both elements are indexed below, so a wrong size has to end the test here. The second
    // element is an empty reference that still keeps its place in the list.
    ASSERT_EQ(h.others.size(), 2u);
    EXPECT_EQ(h.others[0].Get(), beta->GetComponent<Holder>()); // an object id picks its fitting component
    EXPECT_FALSE(h.others[1]);
    EXPECT_EQ(h.data->title, "Walker");
    EXPECT_FALSE(beta->GetComponent<Holder>()->enabled());

    // A single Invoke has to leave two hits and an amount of 2.5 on Beta's Counter, which shows
    // that the calls described in the scene were bound to the live component.
    h.onFire.Invoke();
    const Counter& counter = *beta->GetComponent<Counter>();
    EXPECT_EQ(counter.hits, 2);
    EXPECT_FLOAT_EQ(counter.lastAmount, 2.5f);

    // The template instance: its own fields, the scene's overrides, refs inside it re-targeted.
    SceneObject* unit = scene().Find("Beta/Unit A");
    // Find takes a path here, parent before child, and a null result must stop the test before the
    // unit is used.
    ASSERT_TRUE(unit);
    const Holder& u = *unit->GetComponent<Holder>();
    EXPECT_EQ(u.count, 9);
    EXPECT_EQ(u.label, "overridden");
    EXPECT_EQ(unit->layer(), 8);
    // The expected Holder is looked up below this very unit, so a reference still pointing into
    // the template, or into another instance, would fail.
    EXPECT_EQ(u.other.Get(), unit->transform().Find("Arm")->sceneObject().GetComponent<Holder>());
    EXPECT_EQ(u.data.Get(), h.data.Get()); // assets load once
}

// One row of the error table. The scene text is stored as scenes/Bad.json, and otherFiles pairs a
// path relative to the project folder with the text to put there. The test compares just as many
// characters as expected holds, so a row may stop before a long or unimportant tail of the
// message.
struct BadFile {
    const char* description;
    std::string scene;
    const char* expected; // the whole message, file first
    std::vector<std::pair<const char*, std::string>> otherFiles = {};
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// BadFile. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.description;
}

// Gives each row a fresh project on disk. The project has to be complete before the engine starts,
// which is why SetUp calls StartEngine itself at the end and does not go through
// EngineTest::SetUp.
class SceneLoaderErrorTest : public EngineTest, public testing::WithParamInterface<BadFile> {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The process id keeps test processes running side by side out of each other's folder.
        // Within one process the tests run in turn and can share the name.
        m_Folder = std::filesystem::temp_directory_path() / ("hf-loader-" + std::to_string(::getpid()));
        // A run that was cut short may have left its folder behind. The copies below throw if
        // project.json already exists, so the folder must start empty.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder / "scenes");
        std::filesystem::create_directories(m_Folder / "prefabs");
        // Without options, copying a directory takes the files directly inside it but does not
        // descend into subdirectories. Fixture data placed in a nested folder would not arrive
        // here.
        std::filesystem::copy(HOLDFAST_TEST_FIXTURES "/data", m_Folder / "data");
        std::filesystem::copy(HOLDFAST_TEST_FIXTURES "/project.json", m_Folder / "project.json");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the engine starts.
        std::ofstream(m_Folder / "scenes" / "Bad.json") << GetParam().scene;
        // An output stream does not create folders. A row can therefore place files only in the
        // folders made above, such as prefabs.
        for (const auto& [path, text] : GetParam().otherFiles)
            std::ofstream(m_Folder / path) << text;
        StartEngine(m_Folder);
    }
    void TearDown() override {
        // The base teardown comes first, while the project folder still exists. The files are
        // deleted after it.
        EngineTest::TearDown();
        std::filesystem::remove_all(m_Folder);
    }
    std::filesystem::path m_Folder;
};

// A failed load has to do two things: report where the problem lies, and leave the active scene as
// it was. Exceptions of other types are not caught here and fail the test by themselves.
TEST_P(SceneLoaderErrorTest, NamesTheFileTheObjectAndTheField) {
    try {
        engine->scenes().LoadSceneNow("Bad");
        // FAIL returns from the test, so the check of the active scene after the catch block is
        // not reached.
        FAIL() << "loaded a bad scene";
    } catch (const LoadError& e) {
        const std::string message = e.what();
        // A message shorter than the expected text is handled as well: substr stops at its end,
        // and the comparison then fails with both texts shown.
        EXPECT_EQ(message.substr(0, std::string(GetParam().expected).size()), GetParam().expected);
        EXPECT_LT(message.size(), 300u) << "messages stay short whatever the file holds";
    }
    EXPECT_EQ(engine->scenes().activeSceneName(), "Untitled"); // the current scene stays
}

// Wraps raw JSON members into a scene with one object X that has one Holder. Passing "count": 1
// yields a component of {"type": "Holder", "count": 1}. The text must hold at least one member,
// because a comma already precedes it.
std::string Holding(const std::string& fields) {
    return R"({"objects": [{"name": "X", "components": [{"type": "Holder", )" + fields + "}]}]}";
}

// A depth of 2 gives the label [[]]. The brackets balance, so the JSON is well formed and depth is
// the thing being tested.
std::string Nested(int depth) {
    return R"({"objects": [{"name": "X", "components": [{"type": "Holder", "label": )" +
           std::string(depth, '[') + std::string(depth, ']') + "}]}]}";
}

// Ten copies of the next level's template, six levels deep: a million objects from a few lines.
std::vector<std::pair<const char*, std::string>> MultiplyingTemplates() {
    // The returned pairs hold bare pointers to these string literals, which live as long as the
    // program does.
    static const char* const names[] = {"prefabs/M0.json", "prefabs/M1.json", "prefabs/M2.json",
                                        "prefabs/M3.json", "prefabs/M4.json", "prefabs/M5.json"};
    std::vector<std::pair<const char*, std::string>> files;
    // Stops one short of the last name because each level refers to level + 1. One M0 thus expands
    // to 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111 objects, just past the limit of 100000
    // named in the expected message.
    for (int level = 0; level < 5; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"prefab": ")" + names[level + 1] + "\"}";
        files.emplace_back(names[level], R"({"name": "M", "children": [)" + children + "]}");
    }
    // The leaf has no children and ends the expansion.
    files.emplace_back(names[5], R"({"name": "Leaf"})");
    return files;
}

// Columns are description, scene text, expected start of the message and, where needed, extra
// files. In the first row the text is 13 characters long, hence column 13. The integers past 32
// bits are chosen so that truncation would hide them: 4294967305 would become layer 9, 4294967297
// a count of 1 and 4294967296 an empty mask. Errors inside templates name each file and object on
// the way down, so those rows also fix the order of that chain.
const BadFile k_BadFiles[] = {
    {"malformed", R"({"objects": [)", "scenes/Bad.json: malformed JSON at line 1, column 13"},
    {"no objects", R"({"things": []})", "scenes/Bad.json: a scene file needs an \"objects\" list"},
    {"unknown component", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
     "scenes/Bad.json: object 'X': unknown component type 'Nope'"},
    {"unknown field", Holding(R"("cuont": 1)"),
     "scenes/Bad.json: object 'X': component Holder: unknown field 'cuont'"},
    {"wrong type", Holding(R"("count": "many")"),
     "scenes/Bad.json: object 'X': component Holder: field 'count': expected a whole number, found \"many\""},
    {"nested field", Holding(R"("settings": {"values": [1, 2.5]})"),
     "scenes/Bad.json: object 'X': component Holder: field 'settings.values[1]': expected a whole number"},
    {"bad enum", Holding(R"("mode": "Furious")"),
     "scenes/Bad.json: object 'X': component Holder: field 'mode': unknown value \"Furious\" (expected one "
     "of Calm, Angry, Asleep)"},
    {"enum number with no name", Holding(R"("mode": 7)"),
     "scenes/Bad.json: object 'X': component Holder: field 'mode': unknown value 7"},
    {"missing asset", Holding(R"("data": {"asset": "data/Missing.json"})"),
     "scenes/Bad.json: object 'X': component Holder: field 'data': data/Missing.json: file not found"},
    {"asset path naming a folder", Holding(R"("data": {"asset": "data"})"),
     "scenes/Bad.json: object 'X': component Holder: field 'data': data: is a folder, not a file"},
    {"escaping path", Holding(R"("data": {"asset": "../secret.json"})"),
     "scenes/Bad.json: object 'X': component Holder: field 'data': ../secret.json: asset paths may not leave "
     "the assets folder"},
    {"unknown id", Holding(R"("target": {"ref": "ghost"})"),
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
    {"name not a string", R"({"objects": [{"name": 5}]})",
     "scenes/Bad.json: 'name' must be a string, found 5"},

    // Numbers: out of the double range, the float range, the integer type or the field's range.
    {"number past a double", Holding(R"("speed": 1e400)"), "scenes/Bad.json: number out of range: 1e400"},
    {"number past a float", Holding(R"("offset": [0, 1e39, 0])"),
     "scenes/Bad.json: object 'X': component Holder: field 'offset[1]': number too large, found 1e+39"},
    {"layer past 32 bits", R"({"objects": [{"name": "X", "layer": 4294967305}]})",
     "scenes/Bad.json: object 'X': unknown layer 4294967305"},
    {"integer past 32 bits", Holding(R"("count": 4294967297)"),
     "scenes/Bad.json: object 'X': component Holder: field 'count': expected a whole number from -2147483648 "
     "to "
     "2147483647, found 4294967297"},
    {"mask past 32 bits", Holding(R"("mask": 4294967296)"),
     "scenes/Bad.json: object 'X': component Holder: field 'mask': expected a whole number from 0 to "
     "4294967295"},
    {"number above its range", Holding(R"("speed": 11)"),
     "scenes/Bad.json: object 'X': component Holder: field 'speed': must be between 0 and 10, found 11"},
    {"vector component below its range", Holding(R"("offset": [0, -6, 0])"),
     "scenes/Bad.json: object 'X': component Holder: field 'offset[1]': must be between -5 and 5, found -6"},
    {"list element above its range", Holding(R"("settings": {"values": [1, 101]})"),
     "scenes/Bad.json: object 'X': component Holder: field 'settings.values[1]': must be between 0 and 100, "
     "found 101"},
    {"zero quaternion", R"({"objects": [{"name": "X", "rotation": [0, 0, 0, 0]}]})",
     "scenes/Bad.json: object 'X': field 'rotation': a rotation quaternion cannot be zero"},

    // Sizes and shapes that would otherwise exhaust the stack or the memory.
    {"nesting too deep", Nested(100000), "scenes/Bad.json: nested deeper than 64 levels"},
    {"long value in a message", Holding(R"("count": ")" + std::string(100000, 'x') + "\""),
     "scenes/Bad.json: object 'X': component Holder: field 'count': expected a whole number, found \"xxx"},
    {"templates multiplying", R"({"objects": [{"prefab": "prefabs/M0.json"}]})",
     "scenes/Bad.json: object 'Object': prefabs/M0.json: object 'Object': the file makes more than 100000 "
     "objects",
     MultiplyingTemplates()},

    // Templates that include themselves, in every way one can.
    {"template including itself",
     R"({"objects": [{"prefab": "prefabs/Self.json"}]})",
     "scenes/Bad.json: object 'Object': prefabs/Self.json: object 'Self': prefabs/./Self.json: the template "
     "includes itself",
     {{"prefabs/Self.json", R"({"name": "Self", "prefab": "prefabs/./Self.json"})"}}},
    {"template child including its template",
     R"({"objects": [{"prefab": "prefabs/Self.json"}]})",
     "scenes/Bad.json: object 'Object': prefabs/Self.json: object 'Child': prefabs/Self.json: the template "
     "includes itself",
     {{"prefabs/Self.json",
       R"({"name": "Self", "children": [{"name": "Child", "prefab": "prefabs/Self.json"}]})"}}},
    {"template field naming its template",
     R"({"objects": [{"prefab": "prefabs/Self.json"}]})",
     "scenes/Bad.json: object 'Object': prefabs/Self.json: object 'Self': component Holder: field 'target': "
     "prefabs/Self.json: the template includes itself",
     {{"prefabs/Self.json",
       R"({"name": "Self", "components": [{"type": "Holder", "target": {"prefab": "prefabs/Self.json"}}]})"}}},
    {"two templates including each other",
     R"({"objects": [{"prefab": "prefabs/A.json"}]})",
     "scenes/Bad.json: object 'Object': prefabs/A.json: object 'B': prefabs/B.json: object 'A': "
     "prefabs/A.json: "
     "the template includes itself",
     {{"prefabs/A.json", R"({"name": "A", "children": [{"name": "B", "prefab": "prefabs/B.json"}]})"},
      {"prefabs/B.json", R"({"name": "B", "children": [{"name": "A", "prefab": "prefabs/A.json"}]})"}}},
};

// Turns a description into a test name, "bad enum" into bad_enum. GoogleTest accepts only letters,
// digits and underscores and rejects duplicates, so descriptions must be unique and use no other
// punctuation than spaces.
INSTANTIATE_TEST_SUITE_P(BadFiles, SceneLoaderErrorTest, testing::ValuesIn(k_BadFiles), [](const auto& info) {
    std::string name = info.param.description;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST_F(SceneLoaderTest, AMissingSceneIsALoadError) {
    EXPECT_THROW(engine->scenes().LoadSceneNow("NoSuchScene"), LoadError);
}

// Scene names become paths under scenes/, so only plain file names are names.
TEST_F(SceneLoaderTest, SceneNamesCannotReachOutsideTheScenesFolder) {
    // Shows that the plain name is found, so the refusals below cannot come from a missing scene.
    EXPECT_TRUE(engine->assets().SceneExists("Basic"));
    // The first entry, joined to scenes/, would lead back to the real Basic scene. It has to be
    // refused for its form, not because nothing is there.
    for (const char* name : {"../scenes/Basic", "scenes/../Basic", "..", ".", "a\\b", "", "Basic\n"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine->assets().SceneExists(name));
        try {
            engine->scenes().LoadSceneNow(name);
            // A non-fatal failure, so the remaining names are still tried.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            // The exact problem text separates a refused name from a file that was merely looked
            // for and not found.
            EXPECT_EQ(e.problem(), "not a valid scene name");
        }
    }
}

TEST(AssetPathTest, LinksLeadingOutOfTheAssetsFolderAreRefused) {
    const auto base = std::filesystem::temp_directory_path() / ("hf-links-" + std::to_string(::getpid()));
    const auto root = base / "assets";
    // Creating a link that already exists throws, so remains of an interrupted run have to go
    // first.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(base / "outside");
    std::ofstream(base / "outside" / "secret.json") << "{}";
    std::ofstream(root / "inside.json") << "{}";
    // A relative link target is resolved from the folder holding the link:
    // assets/../outside/secret.json. The file exists, so the refusal cannot be a disguised "not
    // found".
    std::filesystem::create_symlink("../outside/secret.json", root / "escape.json");
    // Here the link is a folder in the middle of the path. The last component, secret.json, is an
    // ordinary file, so checking that alone would miss the escape.
    std::filesystem::create_symlink(base / "outside", root / "folder");
    std::filesystem::create_symlink("inside.json", root / "alias.json");

    for (const char* path : {"escape.json", "folder/secret.json"}) {
        SCOPED_TRACE(path);
        try {
            AssetDatabase::ResolveUnder(root, path);
            ADD_FAILURE() << "resolved";
        } catch (const LoadError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string(path) + ": asset paths may not leave the assets folder");
        }
    }
    // Links that stay inside, and files not written yet, are fine.
    EXPECT_EQ(AssetDatabase::ResolveUnder(root, "alias.json"), root / "alias.json");
    // Neither the folder nor the file exists yet. As with alias.json above, the result is the root
    // joined with the path as asked, not the target of a link.
    EXPECT_EQ(AssetDatabase::ResolveUnder(root, "new/file.json"), root / "new/file.json");
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace hf
