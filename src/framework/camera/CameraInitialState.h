#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hf {

class SceneObject;

// Sets the rig on the same object to its starting zoom and look point when the level begins.
class CameraInitialState : public Component {
public:
    enum class StartZoomMode { NoChange = 0, FurthestZoom = 1, NearestZoom = 2 };

    StartZoomMode startZoomMode = StartZoomMode::NoChange;
    Ref<SceneObject> initialLookAt;

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
};

} // namespace hf

HF_ENUM_NAMES(hf::CameraInitialState::StartZoomMode, {0, "NoChange"}, {1, "FurthestZoom"},
              {2, "NearestZoom"});
