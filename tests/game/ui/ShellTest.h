#pragma once

#include "ads/AdsManager.h"
#include "engine/platform/AdsService.h"
#include "game/GameTest.h"
#include "game/level/LevelManager.h"
#include "game/persistence/GameManager.h"
#include "game/ui/GameUI.h"

#include <filesystem>
#include <unistd.h>

namespace hf {

// The game's real scenes on an engine with the advertising service, saving into a
// folder of the test's own.
class ShellTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        m_Root = std::filesystem::temp_directory_path() /
                 ("hf-shell-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
    }
    void TearDown() override {
        GameTest::TearDown();
        std::filesystem::remove_all(m_Root);
    }

    // A new run of the game on `scene`, its videos lasting half a second.
    void Start(const std::string& scene, AdsConfig::Mode mode = AdsConfig::Mode::Unavailable,
               const std::filesystem::path& assets = HOLDFAST_ASSETS_DIR) {
        engine.reset();
        StartGame(assets, 1, m_Root / "data");
        ads = &engine->AddSystem<AdsService>(
            AdsConfig{.mode = mode, .videoSeconds = 0.5f, .skipAfterSeconds = 0.25f});
        LoadScene(scene);
        Frames(2);
    }
    LevelManager& level() { return *LevelManager::instance(); }
    GameUI& ui() { return *GameUI::instance(); }
    GameManager& game() { return *GameManager::instance(); }
    AdsManager& adsManager() { return Find<AdsManager>("Level Shell"); }
    // Frames until the in-level UI leaves `state`, at most `limit`.
    void FramesWhile(GameUI::State state, int limit = 600) {
        for (int i = 0; i < limit && ui().state() == state; ++i)
            Frames(1);
    }

    std::filesystem::path m_Root;
    AdsService* ads = nullptr;
};

} // namespace hf
