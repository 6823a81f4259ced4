#pragma once

#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "framework/persistence/EncryptedJsonSaver.h"
#include "game/persistence/GameDataStore.h"
#include "game/persistence/GameManager.h"
#include "support/EngineTest.h"
#include "support/TestComponents.h"

#include <fstream>
#include <unistd.h>

namespace hf {

// An engine whose data folder and machine id are the test's own, so saves go to a
// temporary folder and the device can be changed.
class SaveTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        RegisterTestTypes();
        Screen::Set(1280, 720);
        m_Root = std::filesystem::temp_directory_path() /
                 ("hf-save-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        SetMachineId("machine-one");
        Restart();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(m_Root);
    }

    // A fresh engine on the same folders (a new run of the game).
    void Restart(const std::filesystem::path& assets = HOLDFAST_TEST_FIXTURES) {
        engine.reset();
        Log::Clear();
        EngineConfig config;
        config.assetsRoot = assets;
        config.seed = 1;
        config.dataDir = dataFolder();
        config.machineIdFiles = {m_Root / "machine-id"};
        engine = std::make_unique<Engine>(config);
    }
    void SetMachineId(const std::string& id) { std::ofstream(m_Root / "machine-id") << id << "\n"; }

    std::filesystem::path dataFolder() const { return m_Root / "data"; }
    std::filesystem::path saveFile() const { return dataFolder() / "save"; }
    std::string deviceId() const { return SaveCipher::DeviceIdFor(dataFolder(), {m_Root / "machine-id"}); }
    EncryptedJsonSaver<GameDataStore> saver() const { return {dataFolder(), "save", deviceId()}; }

    // What the save file holds, read as the game would.
    GameDataStore Saved() const {
        GameDataStore store;
        EXPECT_TRUE(saver().Load(store));
        return store;
    }
    // The deciphered text of the save file.
    std::string SavedText() const {
        std::ifstream in(saveFile(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        return std::string(
            SaveCipher::Decipher(deviceId(),
                                 {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
                .text());
    }
    bool Logged(const std::string& text) const {
        for (const LogEntry& entry : Log::Entries())
            if (entry.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    GameManager& manager() { return *GameManager::instance(); }

    std::filesystem::path m_Root;
};

} // namespace hf
