// The scene and template loader on arbitrary bytes, with every game type registered.
// The bytes are written as scenes/Fuzz.json, and the scene's first object as
// prefabs/Fuzz.json, of an assets folder that otherwise links to the real one: a scene
// can use the real templates and data assets, and a template of its own that may refer
// to itself. Each input gets a fresh engine, so nothing
// an earlier input loaded changes what this one does. A LoadError is the expected
// answer to bad data; anything else escaping, or a sanitizer report, is a finding.
// Bytes that are not JSON are skipped: they end in the JSON parser, and spending the
// time on objects, components and fields is what finds the loader's faults.
#include "app/GameRunner.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Workspace {
public:
    // In memory where possible: rewriting a file on disk for every input is most of the cost.
    Workspace()
        : m_Root((fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                 ("hf-fuzz-assets-" + std::to_string(getpid()))) {
        const fs::path real = HOLDFAST_ASSETS_DIR;
        fs::remove_all(m_Root);
        fs::create_directories(m_Root / "scenes");
        fs::create_directories(m_Root / "prefabs");
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "scenes" && entry.path().filename() != "prefabs")
                fs::create_symlink(entry.path(), m_Root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(real / "prefabs"))
            fs::create_symlink(entry.path(), m_Root / "prefabs" / entry.path().filename());
    }
    ~Workspace() { fs::remove_all(m_Root); }

    const fs::path& root() const { return m_Root; }
    void Write(const fs::path& file, std::string_view text) const {
        std::ofstream(m_Root / file, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }

private:
    fs::path m_Root;
};

const Workspace& TheWorkspace() {
    static const Workspace workspace;
    return workspace;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hf::RegisterGameTypes();
    hf::Log::SetConsoleLevel(hf::LogLevel::Off);
    TheWorkspace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const nlohmann::json scene = nlohmann::json::parse(data, data + size, nullptr, false);
    if (scene.is_discarded())
        return 0;
    const Workspace& workspace = TheWorkspace();
    workspace.Write("scenes/Fuzz.json", {reinterpret_cast<const char*>(data), size});
    const auto objects = scene.find("objects"); // end() unless an object with "objects"
    const bool hasFirst = objects != scene.end() && objects->is_array() && !objects->empty();
    workspace.Write("prefabs/Fuzz.json", hasFirst ? objects->front().dump() : "{}");
    try {
        hf::EngineConfig config;
        config.assetsRoot = workspace.root();
        config.seed = 1;
        hf::Engine engine(config);
        engine.assets().BuildScene("Fuzz");
    } catch (const hf::LoadError&) {
    }
    hf::Log::Clear();
    return 0;
}
