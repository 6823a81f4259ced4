#include "EngineTest.h"
#include "app/GameRunner.h"
#include "engine/assets/AssetDatabase.h"

namespace hf {
namespace {

// Every data file the game ships loads: the loader's checks and the fields' ranges
// accept what the designers wrote.
TEST(ShippedDataTest, EverySceneTemplateAndAssetLoads) {
    RegisterGameTypes();
    EngineConfig config;
    config.assetsRoot = HOLDFAST_ASSETS_DIR;
    Engine engine(config);
    AssetDatabase& assets = engine.assets();
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config.assetsRoot)) {
        const std::string path = std::filesystem::relative(entry.path(), config.assetsRoot).generic_string();
        // Build plans and input timelines have loaders of their own.
        if (entry.path().extension() != ".json" || path == "project.json" || path.starts_with("plans/"))
            continue;
        SCOPED_TRACE(path);
        if (path.starts_with("scenes/"))
            EXPECT_NO_THROW(assets.BuildScene(entry.path().stem().string()));
        else if (path.starts_with("prefabs/"))
            EXPECT_NO_THROW(assets.LoadTemplate(path));
        else
            EXPECT_NO_THROW(assets.LoadAsset(path));
        ++files;
    }
    EXPECT_GT(files, 20u);
}

} // namespace
} // namespace hf
