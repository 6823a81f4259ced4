#pragma once

#include "engine/scene/EngineSystem.h"

#include <vector>

namespace hf {

class IInputSource;

// Starts each frame's input: clears the last frame's presses, then lets every source
// (window events, scripted timeline) report, in the order they were added.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    // The source must outlive the system or be removed first.
    void AddSource(IInputSource& source);
    void RemoveSource(IInputSource& source);

    void BeginFrame() override;

private:
    std::vector<IInputSource*> m_Sources;
};

} // namespace hf
