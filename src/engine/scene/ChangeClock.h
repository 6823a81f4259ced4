#pragma once

#include <cstdint>

namespace hf {

// Counts the changes the engine's systems mirror from the scene: object poses, layers and
// collider shapes. A system that finds the count where it left it has nothing to catch up
// on. The scene is touched by the simulation thread alone.
class ChangeClock {
public:
    // Records a change and returns its stamp, later than every stamp before it.
    static std::uint64_t Tick() { return ++s_Now; }
    static std::uint64_t Now() { return s_Now; }

private:
    static inline std::uint64_t s_Now = 0;
};

} // namespace hf
