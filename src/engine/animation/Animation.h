#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// Playback of one clip on an Animation: time, speed and wrap mode.
class AnimationState {
public:
    const std::string& name() const { return m_Name; }
    AnimationClip& clip() const { return *m_Clip; }
    float length() const { return m_Clip->length; }
    bool isPlaying() const { return m_Playing; }

    // Seconds since the clip started; may pass the length for looping clips.
    float time() const { return m_Time; }
    // Moving the time by hand fires no events for the stretch jumped over.
    void SetTime(float time);
    // Time as a fraction of the length: 1 is the end.
    float normalizedTime() const {
        return length() > 0.0f ? m_Time / length() : (m_Time > 0.0f ? 1.0f : 0.0f);
    }
    void SetNormalizedTime(float normalized) { SetTime(normalized * length()); }

    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Once;

private:
    friend class Animation;
    struct Target {
        const AnimationCurve* curve;
        Ref<SceneObject> object;
    };

    std::string m_Name;
    Ref<AnimationClip> m_Clip;
    float m_Time = 0.0f;
    float m_EventCursor = 0.0f;
    bool m_EventStartInclusive = true;
    bool m_Playing = false;
    unsigned m_Generation = 0; // changes on every Play and Stop, so event handlers may restart it
    std::vector<Target> m_Targets;
};

// Plays named clips on its object and children: one clip at a time, by name, with
// readable and writable normalised time, wrap modes, and events at given times.
class Animation : public Component {
public:
    Ref<AnimationClip> clip; // the default clip
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Once; // for clips whose own mode is Default

    void Reflect(FieldVisitor& v) override {
        v.Field("clip", clip);
        v.Field("clips", clips);
        v.Field("playAutomatically", playAutomatically);
        v.Field("wrapMode", wrapMode);
    }

    // Plays the clip of that name from the start, stopping the others; a clip already
    // playing goes on. False when there is no such clip.
    bool Play(std::string_view name);
    bool Play();
    // For event lists in data files.
    void PlayClip(std::string name) { Play(name); }
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of the clip of that name, or null.
    AnimationState* GetState(std::string_view name);
    void AddClip(AnimationClip& clip);
    size_t clipCount() const { return m_States.size(); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void EnsureStates();
    void Advance(AnimationState& state, float dt);
    void Sample(AnimationState& state, float clipTime);
    void FireEvents(AnimationState& state, float from, float to);
    void FireEvent(const AnimationEvent& event);
    void Rewind(AnimationState& state);
    float ClipTime(const AnimationState& state, float time) const;

    std::vector<std::unique_ptr<AnimationState>> m_States;
    bool m_StatesBuilt = false;
};

} // namespace hf
