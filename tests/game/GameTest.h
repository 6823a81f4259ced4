#pragma once

#include "game/agents/Agent.h"
#include "support/EngineTest.h"

#include <string>

namespace hf {

// A concrete agent kind without movement, so the agent's bookkeeping can be driven
// by calling the node and health hooks directly.
class TestWalker : public Agent {
protected:
    void PathUpdate() override {}
    void OnPartialPathUpdate() override {}
};

// An engine with physics, navigation and every game type registered (and the test
// walker), optionally on a fixture scene.
class GameTest : public EngineTest {
protected:
    void SetUp() override;
    // A fresh engine with the game's systems, on the same fixtures.
    void StartGame(const std::filesystem::path& assets = HOLDFAST_TEST_FIXTURES, std::uint64_t seed = 1,
                   const std::filesystem::path& dataDir = {});
    void LoadScene(const std::string& name);

    template <class T> T& Find(const std::string& path) {
        SceneObject* object = scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }
};

} // namespace hf
