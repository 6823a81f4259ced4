/*
 * Applies the configured zoom and look point to the rig once at start, and does nothing without a
 * rig.
 */
#include "framework/camera/CameraInitialState.h"

#include "engine/scene/SceneObject.h"
#include "framework/camera/CameraRig.h"

namespace hf {

void CameraInitialState::Reflect(FieldVisitor& v) {
    v.Field("startZoomMode", startZoomMode);
    v.Field("initialLookAt", initialLookAt);
}

void CameraInitialState::Start() {
    CameraRig* rig = GetComponent<CameraRig>();
    if (!rig)
        return;
    // Zoom comes before the pan because SetZoom measures the look bounds again, and PanTo clamps
    // to them.
    if (startZoomMode == StartZoomMode::NearestZoom)
        rig->SetZoom(rig->nearestZoom);
    else if (startZoomMode == StartZoomMode::FurthestZoom)
        rig->SetZoom(rig->furthestZoom);
    if (initialLookAt)
        rig->PanTo(initialLookAt->transform().position());
}

} // namespace hf
