#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/HealthChangeInfo.h"

#include <vector>

namespace hf {

struct HealthChangeSound {
    float healthChange = 0.0f; // a magnitude of health change
    Ref<AudioClip> sound;

    void Reflect(FieldVisitor& v) {
        v.Field("healthChange", healthChange, k_HealthRange);
        v.Field("sound", sound);
    }
};

// Orders sounds by the health change they stand for, smallest first.
struct HealthChangeSoundComparer {
    bool operator()(const HealthChangeSound& a, const HealthChangeSound& b) const {
        return a.healthChange < b.healthChange;
    }
};

// Picks the sound for the size of a health change from a list in ascending order.
class HealthChangeSoundSelector {
public:
    std::vector<HealthChangeSound> healthChangeSounds;

    bool isSetUp() const { return !healthChangeSounds.empty(); }
    // The first sound whose change is at least the magnitude of `info`'s, or none.
    AudioClip* GetClipFromHealthChangeInfo(const HealthChangeInfo& info) const;

    void Reflect(FieldVisitor& v) { v.Field("healthChangeSounds", healthChangeSounds); }
};

} // namespace hf
