/*
 * Stamps changes from one growing counter and lists each changed object once, using a slot number
 * kept in the object.
 */
#include "engine/scene/ChangeClock.h"

#include "engine/scene/SceneObject.h"

namespace hf {

std::uint64_t ChangeClock::Tick(SceneObject& changed) {
    if (changed.m_ChangeSlot == 0 && !s_Overflowed) {
        // The 513th distinct object sets the overflow flag; nothing more is listed until Restart.
        if (s_Changed.size() == k_MaxListed) {
            s_Overflowed = true;
        } else {
            if (s_Changed.capacity() == 0)
                s_Changed.reserve(k_MaxListed);
            s_Changed.push_back(&changed);
            changed.m_ChangeSlot = static_cast<std::uint32_t>(s_Changed.size());
        }
    }
    return ++s_Now;
}

void ChangeClock::TickSettings(SceneObject& changed) {
    s_SettingsChangedAt = Tick(changed);
}

std::uint64_t ChangeClock::Restart() {
    for (SceneObject* object : s_Changed)
        if (object)
            object->m_ChangeSlot = 0;
    s_Changed.clear();
    s_Overflowed = false;
    return ++s_List;
}

void ChangeClock::Forget(SceneObject& object) {
    if (object.m_ChangeSlot != 0)
        s_Changed[object.m_ChangeSlot - 1] = nullptr;
    object.m_ChangeSlot = 0;
}

} // namespace hf
