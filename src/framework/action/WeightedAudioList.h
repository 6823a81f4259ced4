/*
 * Adds a clip type to the weighted list and unwraps the chosen item to its clip.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/action/WeightedList.h"

namespace hf {

struct WeightedAudioClip {
    Ref<AudioClip> clip;
    std::int32_t weight = 1;

    void Reflect(FieldVisitor& v) {
        v.Field("clip", clip);
        v.Field("weight", weight, k_WeightRange);
    }
};

class WeightedAudioList : public WeightedList<WeightedAudioClip> {
public:
    // A clip chosen by weight, or none.
    AudioClip* WeightedSelection() {
        const WeightedAudioClip* item = WeightedSelectionItem();
        // An empty list yields no item, so the null must be caught before the clip is read.
        return item ? item->clip.Get() : nullptr;
    }
};

} // namespace hf
