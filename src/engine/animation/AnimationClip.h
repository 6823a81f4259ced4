#pragma once

#include "engine/animation/IAnimatable.h"
#include "engine/assets/Asset.h"

#include <string>
#include <vector>

namespace hf {

enum class WrapMode : std::uint8_t { Default, Once, Loop, PingPong, ClampForever };

struct Keyframe {
    float time = 0.0f;
    Vector4 value{0.0f};

    void Reflect(FieldVisitor& v) {
        v.Field("time", time, k_SecondsRange);
        v.Field("value", value);
    }
};

// One property of one object of the animated hierarchy, linearly interpolated between keys.
struct AnimationCurve {
    std::string path; // child path below the animated object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;

    void Reflect(FieldVisitor& v) {
        v.Field("path", path);
        v.Field("property", property);
        v.Field("keys", keys);
    }
    Vector4 Evaluate(float time) const;
};

// A call made when playback passes a time: the named method (registered for data files)
// on every component of the animated object that has it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;

    void Reflect(FieldVisitor& v) {
        v.Field("time", time, k_SecondsRange);
        v.Field("functionName", functionName);
        v.Field("stringParameter", stringParameter);
        v.Field("floatParameter", floatParameter);
        v.Field("intParameter", intParameter);
    }
};

// A named set of curves and events, loaded from a data file ("type": "AnimationClip").
class AnimationClip : public Asset {
public:
    static constexpr float k_MinLengthWithEvents = 0.01f;

    std::string name; // defaults to the file's stem
    WrapMode wrapMode = WrapMode::Default;
    float length = 0.0f; // defaults to the last key or event
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    void Reflect(FieldVisitor& v) override {
        v.Field("name", name);
        v.Field("wrapMode", wrapMode);
        v.Field("length", length, k_SecondsRange);
        v.Field("curves", curves);
        v.Field("events", events);
    }
    // Sorts keys and events by time and fills in the defaults.
    void OnLoaded() override;
};

} // namespace hf

HF_ENUM_NAMES(hf::AnimatedProperty, {0, "position"}, {1, "rotation"}, {2, "scale"}, {3, "alpha"},
              {4, "color"});
HF_ENUM_NAMES(hf::WrapMode, {0, "Default"}, {1, "Once"}, {2, "Loop"}, {3, "PingPong"}, {4, "ClampForever"});
