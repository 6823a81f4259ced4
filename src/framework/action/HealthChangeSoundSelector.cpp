/*
 * Scans the list from the front and takes the first entry large enough, so the result depends on
 * ascending order.
 */
#include "framework/action/HealthChangeSoundSelector.h"

#include "engine/core/Log.h"

#include <sstream>

namespace hf {

AudioClip* HealthChangeSoundSelector::GetClipFromHealthChangeInfo(const HealthChangeInfo& info) const {
    const float magnitude = info.absHealthDifference();
    // With entries 5, 10 and 20, a change of 7 picks 10, while 25 passes them all and is logged.
    for (const HealthChangeSound& sound : healthChangeSounds)
        if (sound.healthChange >= magnitude)
            return sound.sound.Get();
    std::ostringstream line;
    line << "Could not find sound for healthChange of " << magnitude;
    Log::Info(line.str());
    return nullptr;
}

} // namespace hf
