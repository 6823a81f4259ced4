#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hf {

class SceneObject;

// Counts the changes the engine's systems mirror from the scene: object poses, layers and
// collider shapes. A system that finds the count where it left it has nothing to catch up
// on. The clock also lists the objects changed since its list was last restarted, up to a
// bound, so a reader that restarts it can catch up on just those and their descendants
// while few things change. The scene is touched by the simulation thread alone.
class ChangeClock {
public:
    // Records a change to `changed` (its pose, layer or a collider's shape) and returns
    // its stamp, later than every stamp before it.
    static std::uint64_t Tick(SceneObject& changed);
    // Records a change to the object's layer or a collider's shape, as Tick does. These are
    // rare, so a reader that follows poses without the list, when too many objects move for
    // it, need not look at every object's settings while none has changed.
    static void TickSettings(SceneObject& changed);
    static std::uint64_t Now() { return s_Now; }
    // The stamp of the last layer or collider shape change.
    static std::uint64_t SettingsChangedAt() { return s_SettingsChangedAt; }

    // Whether the list holds every object changed since the restart that began `list`.
    static bool Complete(std::uint64_t list) { return list == s_List && !s_Overflowed; }
    // The objects changed since the last restart; null entries left play meanwhile.
    static std::span<SceneObject* const> Changed() { return s_Changed; }
    // Empties the list and returns the number of the list it begins.
    static std::uint64_t Restart();
    // An object leaving memory leaves the list.
    static void Forget(SceneObject& object);

private:
    // Past this many objects a reader is better off looking at everything.
    static constexpr size_t k_MaxListed = 512;

    static inline std::uint64_t s_Now = 0;
    static inline std::uint64_t s_SettingsChangedAt = 0;
    static inline std::uint64_t s_List = 0;
    static inline bool s_Overflowed = false;
    static inline std::vector<SceneObject*> s_Changed;
};

} // namespace hf
