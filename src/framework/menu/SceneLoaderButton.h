#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace hf {

// Loads a scene named in the designer data (registered for scenes as "SceneLoader").
class SceneLoaderButton : public Component {
public:
    std::string sceneToLoadName = "LevelSelect";

    void Reflect(FieldVisitor& v) override { v.Field("sceneToLoadName", sceneToLoadName); }

    // A scene that cannot be loaded is logged and the current one stays.
    void LoadScene();
    void RestartCurrentScene();
};

} // namespace hf
