#pragma once

namespace hf {

class Scene;

// A module that takes part in the frame (physics, navigation, input, rendering, audio).
// The engine calls these in the order the systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void BeginFrame() {}            // before any hook: input is read here
    virtual void FixedStep(float /*dt*/) {} // after the physics-step hooks of one step
    virtual void Update(float /*dt*/) {}    // after the per-frame hooks
    virtual void LateUpdate() {}            // after the late hooks
    virtual void Render() {}
    virtual void OnSceneBuilt(Scene&) {} // the scene is built; its objects go live right after
    virtual void OnSceneUnloading(Scene&) {}
};

} // namespace hf
