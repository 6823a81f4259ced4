/*
 * Asks the scene manager to load the named scene, or the active one again by its name.
 */
#include "framework/menu/SceneLoaderButton.h"

#include "engine/scene/Engine.h"

namespace hf {

void SceneLoaderButton::LoadScene() {
    Engine::Get().scenes().LoadScene(sceneToLoadName);
}

void SceneLoaderButton::RestartCurrentScene() {
    SceneManager& scenes = Engine::Get().scenes();
    scenes.LoadScene(scenes.activeSceneName());
}

} // namespace hf
