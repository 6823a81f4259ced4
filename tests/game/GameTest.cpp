#include "game/GameTest.h"

#include "app/GameRunner.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void GameTest::SetUp() {
    RegisterGameTypes();
    TypeRegistry::Get().RegisterComponent<TestWalker>("TestWalker");
    EngineTest::SetUp();
}

void GameTest::LoadScene(const std::string& name) {
    engine->scenes().LoadSceneNow(name);
}

} // namespace hf
