/*
 * Feeds the game small, deliberately broken data folders and checks the exit code and the exact
 * text it prints. A row of the case table holds the files, the project settings, the scene and the
 * expected line; GameFolder writes them to disk, runs the game for a few frames and captures its
 * stderr. The table is turned into one named test per row, so a new case needs a row and no new
 * code. Rows share one folder path within a process, which works because it is wiped before and
 * after use.
 */
#include "app/GameRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace hf {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// A game folder written for one case; removed again when the case ends.
class GameFolder {
public:
    // Wipes what an interrupted run may have left, then writes the files. Without a project text
    // no project.json exists, which is how the missing-file case is made.
    GameFolder(const Files& files, const std::optional<std::string>& project) {
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root / "scenes");
        if (project)
            Write("project.json", *project);
        for (const auto& [path, text] : files)
            Write(path, text);
    }
    ~GameFolder() { std::filesystem::remove_all(m_Root); }
    // The destructor deletes the folder, so a copy going out of scope would take it away from the
    // original.
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& root() const { return m_Root; }
    // Creates the parent folders first, so a case can name "prefabs/Rock.json" without preparing
    // prefabs. The temporary stream closes at the end of the statement, which flushes the text
    // before the game runs.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((m_Root / path).parent_path());
        std::ofstream(m_Root / path) << text;
    }

    // Runs the game headless on `scene` and returns its exit code; `stderr` gets what it printed.
    int Run(const std::string& scene, std::string& stderrText, const std::string& input = {}) const {
        RunOptions options;
        options.headless = true;
        options.scene = scene;
        options.assetsDir = m_Root;
        options.dataDir = m_Root / "data-dir";
        // An empty name has to stay empty: joined to the root it would give the folder's own path
        // and ask for a timeline there.
        options.inputFile = input.empty() ? "" : (m_Root / input).string();
        // A case that is wrongly accepted stops after three frames and fails on its exit code
        // instead of playing on.
        options.frames = 3;
        options.logLevel = LogLevel::Off;
        testing::internal::CaptureStderr();
        // The runner is a temporary, destroyed at the end of this statement, so whatever it prints
        // while shutting down is still inside the capture.
        const int code = GameRunner(options).Run();
        stderrText = testing::internal::GetCapturedStderr();
        return code;
    }

private:
    std::filesystem::path m_Root =
        std::filesystem::temp_directory_path() / ("hf-malformed-" + std::to_string(::getpid()));
};

// Filled by position in the table, so the order of the fields matters. The last three have
// defaults and a row may stop after the line; to set the input it must also spell out the project
// and the scene.
struct Malformed {
    const char* description;
    Files files;
    std::string line; // what the game prints after "holdfast: "; {root} is the game folder
    // std::nullopt means no project.json at all, while the default is a valid empty one.
    std::optional<std::string> project = "{}";
    const char* scene = "Bad";
    const char* input = "";
};

// GoogleTest finds this by argument lookup and shows the description for a failing parameter
// instead of its raw bytes.
void PrintTo(const Malformed& m, std::ostream* os) {
    *os << m.description;
}

// Builds a scene with one object 'X' holding one component. The fields are raw JSON members
// without braces: type Poolable with "initialPoolCapacity": 5 gives {"type": "Poolable",
// "initialPoolCapacity": 5}. With no fields the comma is left out too, which keeps the JSON valid.
std::string Component(const std::string& type, const std::string& fields) {
    return R"({"objects": [{"name": "X", "components": [{"type": ")" + type + "\"" +
           (fields.empty() ? "" : ", " + fields) + "}]}]}";
}

// A navigation mesh source under the given settings, so that the mesh is really built.
Files Navigation(const std::string& settings) {
    return {{"scenes/Bad.json", R"({"objects": [{"name": "Ground", "components": [{"type": "NavMeshSource"}]},
        {"name": "Nav", "components": [{"type": "NavMeshSettings", )" +
                                    settings + "}]}]}"}};
}

// Nested empty lists, well formed at any depth: Deep(3) is [[[]]]. The parser can therefore object
// to nothing but the nesting.
std::string Deep(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class MalformedDataTest : public testing::TestWithParam<Malformed> {
protected:
    void SetUp() override { RegisterGameTypes(); }
};

// Data that used to crash, hang or ask for unbounded memory stops the game with exit
// code 2 and one line naming the file, the object and the field.
TEST_P(MalformedDataTest, StopsWithOneLineNamingWhereTheFaultIs) {
    const Malformed& m = GetParam();
    const GameFolder folder(m.files, m.project);
    std::string printed;
    // EXPECT rather than ASSERT, so a wrong exit code still shows the printed text, which tells
    // more.
    EXPECT_EQ(folder.Run(m.scene, printed, m.input), 2);
    std::string line = m.line;
    // The root holds the process id and can't be written in the table. 6 is the length of
    // "{root}", and one occurrence is replaced.
    if (const size_t at = line.find("{root}"); at != std::string::npos)
        line.replace(at, 6, folder.root().string());
    // Compares the whole output, so a second line or a stray warning on stderr fails the case as
    // well.
    EXPECT_EQ(printed, "holdfast: " + line + "\n");
}

// Rows sit just past a limit or far beyond it. A radius of 5 over cells of 0.01 is 500 cells,
// above 127, although both numbers pass their own ranges; index 3 fails with 3 vertices because
// the last valid one is 2. Rows with an empty file list expect the run to stop at project.json or
// at the scene's name, before a scene file is needed.
const Malformed k_Cases[] = {
    {"negative agent radius", Navigation(R"("agentRadius": -1)"),
     "scenes/Bad.json: object 'Nav': component NavMeshSettings: field 'agentRadius': must be between 0.05 "
     "and 10, "
     "found -1"},
    {"huge agent radius", Navigation(R"("agentRadius": 1e6)"),
     "scenes/Bad.json: object 'Nav': component NavMeshSettings: field 'agentRadius': must be between 0.05 "
     "and 10, "
     "found 1000000"},
    {"no agents", Navigation(R"("maxAgents": 0)"),
     "scenes/Bad.json: object 'Nav': component NavMeshSettings: field 'maxAgents': must be between 1 and "
     "8192, "
     "found 0"},
    {"obstacles past 32 bits", Navigation(R"("maxObstacles": 2147483648)"),
     "scenes/Bad.json: object 'Nav': component NavMeshSettings: field 'maxObstacles': expected a whole "
     "number "
     "from -2147483648 to 2147483647, found 2147483648"},
    {"zero cell size", Navigation(R"("cellSize": 0)"),
     "scenes/Bad.json: object 'Nav': component NavMeshSettings: field 'cellSize': must be between 0.01 and "
     "10, "
     "found 0"},
    {"agent radius too many cells wide", Navigation(R"("agentRadius": 5, "cellSize": 0.01)"),
     "scenes/Bad.json: object 'Nav': component NavMeshSettings: field 'agentRadius': 500 cells of cellSize, "
     "more "
     "than the 127 the mesh can hold"},
    {"navigation triangle naming no vertex",
     {{"scenes/Bad.json",
       Component("NavMeshSource", R"("shape": "Triangles", "vertices": [[0, 0, 0], [1, 0, 0],
        [0, 0, 1]], "indices": [0, 2, 3])")}},
     "scenes/Bad.json: object 'X': component NavMeshSource: field 'indices': [2] is 3 but there are 3 "
     "vertices"},
    {"collider triangle naming no vertex in a template",
     {{"scenes/Bad.json", R"({"objects": [{"prefab": "prefabs/Rock.json"}]})"},
      {"prefabs/Rock.json", R"({"name": "Rock", "components": [{"type": "MeshCollider",
        "vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1, 2]}]})"}},
     "scenes/Bad.json: object 'Object': prefabs/Rock.json: object 'Rock': component MeshCollider: field "
     "'triangles': [2] is 2 but there are 2 vertices"},
    {"collider triangle with a negative index",
     {{"scenes/Bad.json", Component("MeshCollider", R"("vertices": [[0, 0, 0]], "triangles": [0, 0, -1])")}},
     "scenes/Bad.json: object 'X': component MeshCollider: field 'triangles[2]': must be between 0 and "
     "2147483647, found -1"},
    {"pool of 2^31 - 1 copies",
     {{"scenes/Bad.json", Component("Poolable", R"("initialPoolCapacity": 2147483647)")}},
     "scenes/Bad.json: object 'X': component Poolable: field 'initialPoolCapacity': must be between 0 and "
     "10000, "
     "found 2147483647"},
    {"synthesised sound a million seconds long",
     {{"scenes/Bad.json", Component("AudioSource", R"("clip": {"asset": "data/Beep.json"})")},
      {"data/Beep.json", R"({"type": "AudioClip", "synth": {"length": 1e6}})"}},
     "scenes/Bad.json: object 'X': component AudioSource: field 'clip': data/Beep.json: object 'AudioClip': "
     "field "
     "'synth.length': must be between 0 and 30, found 1000000"},
    {"synthesised sound at a billion samples a second",
     {{"scenes/Bad.json", Component("AudioSource", R"("clip": {"asset": "data/Beep.json"})")},
      {"data/Beep.json", R"({"type": "AudioClip", "synth": {"length": 1, "sampleRate": 1000000000}})"}},
     "scenes/Bad.json: object 'X': component AudioSource: field 'clip': data/Beep.json: object 'AudioClip': "
     "field "
     "'synth.sampleRate': must be between 1000 and 192000, found 1000000000"},
    {"looping clip of almost no length with events",
     {{"scenes/Bad.json", Component("Animation", R"("clip": {"asset": "data/Blink.json"})")},
      {"data/Blink.json",
       R"({"type": "AnimationClip", "wrapMode": "Loop", "events": [{"time": 1e-7, "functionName": "Blink"}]})"}},
     "scenes/Bad.json: object 'X': component Animation: field 'clip': data/Blink.json: field 'length': a "
     "clip "
     "with events lasts 0 s or at least 0.01 s"},
    {"fixed step near zero",
     {},
     "project.json: field 'fixedTimestep': must be between 0.001 and 0.1, found 1e-09",
     R"({"fixedTimestep": 1e-9})"},
    {"unknown key in project.json",
     {},
     "project.json: unknown field 'startscene'",
     R"({"startscene": "Level1"})"},
    {"layer names that are not names",
     {},
     "project.json: field 'layers': expected a list of at most 32 names",
     R"({"layers": ["Default", 7]})"},
    {"missing project.json", {}, "project.json: file not found", std::nullopt},
    {"project.json nested too deep",
     {},
     "project.json: nested deeper than 64 levels",
     "{\"settings\": " + Deep(1000) + "}"},
    {"scene name climbing out of scenes/",
     {},
     "scenes/../project.json: not a valid scene name",
     "{}",
     "../project"},
    {"scene name with a separator", {}, "scenes/a/b.json: not a valid scene name", "{}", "a/b"},
    {"input timeline nested too deep",
     {{"scenes/Bad.json", R"({"objects": []})"}, {"input.json", Deep(100000)}},
     "{root}/input.json: nested deeper than 64 levels",
     "{}",
     "Bad",
     "input.json"},
};

// Test names may hold letters, digits and underscores, so other characters are replaced: "pool of
// 2^31 - 1 copies" becomes pool_of_2_31___1_copies. Two descriptions that differ in punctuation
// alone would collide.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedDataTest, testing::ValuesIn(k_Cases), [](const auto& info) {
    std::string name = info.param.description;
    // The cast matters because isalnum is undefined for negative char values.
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

} // namespace
} // namespace hf
