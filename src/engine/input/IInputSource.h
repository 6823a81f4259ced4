#pragma once

namespace hf {

class InputState;

// Something that reports device activity: window events or a scripted timeline.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Applies what happened up to `time` (unscaled seconds since start-up).
    virtual void Feed(InputState& state, double time) = 0;
};

} // namespace hf
