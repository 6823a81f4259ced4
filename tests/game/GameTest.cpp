/*
 * Builds the engine that game tests run on: types are registered first, then the engine starts and
 * gets physics and navigation. StartGame registers no types itself, so calling it again relies on
 * SetUp having run.
 */
#include "game/GameTest.h"

#include "app/GameRunner.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void GameTest::SetUp() {
    RegisterGameTypes();
    TypeRegistry::Get().RegisterComponent<TestWalker>("TestWalker");
    StartGame();
}

void GameTest::StartGame(const std::filesystem::path& assets, std::uint64_t seed,
                         const std::filesystem::path& dataDir) {
    StartEngine(assets, seed, dataDir);
    engine->AddSystem<PhysicsWorld>();
    engine->AddSystem<NavigationSystem>();
}

void GameTest::LoadScene(const std::string& name) {
    engine->scenes().LoadSceneNow(name);
}

} // namespace hf
