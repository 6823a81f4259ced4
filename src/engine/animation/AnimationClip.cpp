/*
 * Prepares clips after loading and evaluates their curves. Evaluate does a binary search and takes
 * the first and last key as the ends of the range, so it needs the key order that OnLoaded sets
 * up.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/assets/LoadError.h"

#include <algorithm>
#include <filesystem>

namespace hf {

Vector4 AnimationCurve::Evaluate(float time) const {
    if (keys.empty())
        return Vector4(0.0f);
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Both ends are handled above, so next has a key before it. Between value 0 at time 0 and
    // value 10 at time 2, time 0.5 gives 2.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

void AnimationClip::OnLoaded() {
    if (name.empty())
        name = std::filesystem::path(path()).stem().string();
    float last = 0.0f;
    for (AnimationCurve& curve : curves) {
        // Stable, so keys at one time keep their file order and can form a jump to the later one.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!curve.keys.empty())
            last = std::max(last, curve.keys.back().time);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (!events.empty())
        last = std::max(last, events.back().time);
    // A given length stays, even if shorter than the last key. The check below also sees the
    // derived value: a lone event at 0.005 makes the length 0.005 and is refused.
    if (length <= 0.0f)
        length = last;
    // Each pass of a repeating clip fires its events; passes this short would fire them
    // without end within one frame.
    if (!events.empty() && length > 0.0f && length < k_MinLengthWithEvents)
        throw LoadError(path(), "field 'length': a clip with events lasts 0 s or at least 0.01 s");
}

} // namespace hf
