// The input timeline reader on arbitrary JSON, then its playback: two seconds of frames
// and two long stalls, after which every event must have played.
#include "engine/assets/LoadError.h"
#include "engine/input/InputTimeline.h"

#include <cstdint>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const nlohmann::json list = nlohmann::json::parse(data, data + size, nullptr, false);
    if (list.is_discarded())
        return 0;
    try {
        hf::InputTimeline timeline = hf::InputTimeline::Parse(list, "fuzz.json");
        hf::InputState state;
        for (int frame = 0; frame <= 120; ++frame) {
            state.BeginFrame();
            timeline.Feed(state, frame / 60.0);
        }
        for (double t : {60.0, hf::InputTimeline::k_MaxTime + hf::InputTimeline::k_MaxDragDuration + 1.0}) {
            state.BeginFrame();
            timeline.Feed(state, t);
        }
        if (!timeline.finished() || state.touches().size() > hf::InputTimeline::k_MaxFingers)
            __builtin_trap();
    } catch (const hf::LoadError&) {
    }
    return 0;
}
