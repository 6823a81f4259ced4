/*
 * Plays clips by keeping one AnimationState per clip name and moving the playing one forward in
 * LateUpdate. Advance adds the time step, poses the targets through Sample, then fires the events
 * between m_EventCursor and the new time. Event handlers may call Play or Stop on the same
 * Animation, so Rewind changes m_Generation, and the code after a handler compares it before going
 * on with the state. States are built on first need, so Play works before Awake.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace hf {

// The cursor moves along and becomes exclusive, so an event exactly at the new time does not fire
// either.
void AnimationState::SetTime(float time) {
    m_Time = time;
    m_EventCursor = time;
    m_EventStartInclusive = false;
}

void Animation::Awake() {
    EnsureStates();
}

void Animation::Start() {
    if (playAutomatically)
        Play();
}

void Animation::EnsureStates() {
    if (m_StatesBuilt)
        return;
    // Set before the calls below, because AddClip calls GetState, which calls this method again.
    m_StatesBuilt = true;
    if (clip)
        AddClip(*clip);
    for (const Ref<AnimationClip>& c : clips)
        if (c)
            AddClip(*c);
}

void Animation::AddClip(AnimationClip& added) {
    // The first clip of a name wins; later ones are ignored.
    if (GetState(added.name))
        return;
    auto state = std::make_unique<AnimationState>();
    state->m_Name = added.name;
    state->m_Clip = Ref<AnimationClip>(added);
    state->wrapMode = added.wrapMode == WrapMode::Default ? wrapMode : added.wrapMode;
    m_States.push_back(std::move(state));
}

AnimationState* Animation::GetState(std::string_view name) {
    EnsureStates();
    for (auto& state : m_States)
        if (state->m_Name == name && state->m_Clip)
            return state.get();
    return nullptr;
}

bool Animation::Play() {
    EnsureStates();
    return clip && Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) {
        Log::Warning("Animation on '" + sceneObject().name() + "': no clip named '" + std::string(name) +
                     "'");
        return false;
    }
    for (auto& other : m_States)
        if (other.get() != state && other->m_Playing)
            Rewind(*other);
    if (state->m_Playing)
        return true;
    Rewind(*state);
    state->m_Playing = true;
    state->m_Targets.clear();
    // Paths are resolved once, here: a child that is absent now is left out until the clip is
    // started anew. Targets point into the clip's curves, so that vector must not change while the
    // clip plays.
    for (const AnimationCurve& curve : state->clip().curves) {
        Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (target)
            state->m_Targets.push_back({&curve, Ref<SceneObject>(target->sceneObject())});
    }
    return true;
}

// Resets the playback only; the objects keep the pose last sampled. The inclusive start lets an
// event at time 0 fire on the next Play.
void Animation::Rewind(AnimationState& state) {
    state.m_Playing = false;
    state.m_Time = 0.0f;
    state.m_EventCursor = 0.0f;
    state.m_EventStartInclusive = true;
    ++state.m_Generation;
}

void Animation::Stop() {
    for (auto& state : m_States)
        if (state->m_Playing)
            Rewind(*state);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name); state && state->m_Playing)
        Rewind(*state);
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& state : m_States)
        if (state->m_Name == name)
            return state->m_Playing;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(m_States.begin(), m_States.end(), [](const auto& s) { return s->m_Playing; });
}

void Animation::LateUpdate() {
    const float dt = Time::Get().deltaTime;
    // Indexed, because an event handler may call AddClip and grow m_States during the loop; the
    // states themselves stay put behind their unique_ptr.
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i]->m_Playing && m_States[i]->m_Clip)
            Advance(*m_States[i], dt);
}

// Maps running time to a time in the clip. With length 2, time 5 gives 1 in Loop, and time 3 gives
// 1 in PingPong, on the way back.
float Animation::ClipTime(const AnimationState& state, float time) const {
    const float length = state.length();
    if (length <= 0.0f)
        return 0.0f;
    switch (state.wrapMode) {
    case WrapMode::Loop:
        return std::fmod(std::max(time, 0.0f), length);
    case WrapMode::PingPong: {
        const float t = std::fmod(std::max(time, 0.0f), 2.0f * length);
        return t <= length ? t : 2.0f * length - t;
    }
    default:
        return std::clamp(time, 0.0f, length);
    }
}

void Animation::Advance(AnimationState& state, float dt) {
    const unsigned generation = state.m_Generation;
    const float length = state.length();
    const bool once = state.wrapMode == WrapMode::Once || state.wrapMode == WrapMode::Default;
    const bool repeats = !once && state.wrapMode != WrapMode::ClampForever && length > 0.0f;
    state.m_Time += dt * state.speed;
    // Repeating clips keep the cursor in total running time; the others stop at the length, so
    // with length 1 a step from 0.9 to 1.1 fires an event at 1.0 and, in ClampForever, not again.
    const float eventEnd = repeats ? state.m_Time : std::min(state.m_Time, length);
    // Posed before the events, so handlers see this frame's pose, and before the rewind below, so
    // a clip that ends is left at its last pose.
    Sample(state, ClipTime(state, state.m_Time));
    FireEvents(state, state.m_EventCursor, eventEnd);
    if (state.m_Generation != generation) // an event handler played or stopped it
        return;
    state.m_EventCursor = eventEnd;
    state.m_EventStartInclusive = false;
    if (once && state.m_Time >= length)
        Rewind(state);
}

void Animation::Sample(AnimationState& state, float clipTime) {
    for (AnimationState::Target& target : state.m_Targets) {
        SceneObject* object = target.object.Get();
        if (!object)
            continue;
        const Vector4 value = target.curve->Evaluate(clipTime);
        Transform& t = object->transform();
        switch (target.curve->property) {
        case AnimatedProperty::Position:
            t.SetLocalPosition(Vector3(value));
            break;
        case AnimatedProperty::Rotation:
            t.SetLocalEulerAngles(Vector3(value));
            break;
        case AnimatedProperty::Scale:
            t.SetLocalScale(Vector3(value));
            break;
        default:
            // Other properties go to every live component that implements IAnimatable.
            for (const auto& component : object->components())
                if (auto* animatable = dynamic_cast<IAnimatable*>(component.get());
                    animatable && component->IsAlive())
                    animatable->ApplyAnimatedValue(target.curve->property, value);
        }
    }
}

void Animation::FireEvents(AnimationState& state, float from, float to) {
    const std::vector<AnimationEvent>& events = state.clip().events;
    // Negative speed moves the time back and fires nothing.
    if (events.empty() || to < from)
        return;
    const float length = state.length();
    const unsigned generation = state.m_Generation;
    bool inclusive = state.m_EventStartInclusive;
    const bool repeats =
        (state.wrapMode == WrapMode::Loop || state.wrapMode == WrapMode::PingPong) && length > 0.0f;
    if (!repeats) {
        for (const AnimationEvent& event : events)
            if ((inclusive ? event.time >= from : event.time > from) && event.time <= to) {
                FireEvent(event);
                if (state.m_Generation != generation)
                    return;
            }
        return;
    }
    // Walk each pass over the clip; ping-pong passes run backwards on odd cycles.
    for (auto cycle = static_cast<long>(std::floor(from / length)); cycle * length <= to; ++cycle) {
        const float start = static_cast<float>(cycle) * length;
        // a and b bound the stretch within this pass: from 1.5 to 4.5 with length 2 gives 1.5 to
        // 2, then 0 to 2, then 0 to 0.5.
        const float a = std::max(from, start) - start;
        const float b = std::min(to, start + length) - start;
        const bool backwards = state.wrapMode == WrapMode::PingPong && (cycle % 2) != 0;
        const bool startInclusive = inclusive;
        auto inPass = [&](float t) { return (startInclusive ? t >= a : t > a) && t <= b; };
        auto fire = [&](const AnimationEvent& event) {
            // A backward pass meets an event at length - time: with length 2, one at 0.5 comes 1.5
            // s into the pass, hence also the reversed order below.
            if (inPass(backwards ? length - event.time : event.time))
                FireEvent(event);
            return state.m_Generation == generation;
        };
        if (backwards) {
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (!fire(*it))
                    return;
        } else {
            for (const AnimationEvent& event : events)
                if (!fire(event))
                    return;
        }
        // Later passes leave out their start, so an event at a ping-pong turn fires once, not on
        // both sides of it.
        inclusive = false;
    }
}

void Animation::FireEvent(const AnimationEvent& event) {
    ArgValue argument;
    // One argument is passed: a non-empty string wins over a non-zero float, and the int is the
    // fallback.
    if (!event.stringParameter.empty())
        argument = event.stringParameter;
    else if (event.floatParameter != 0.0f)
        argument = event.floatParameter;
    else
        argument = event.intParameter;
    bool received = false;
    for (const auto& component : sceneObject().components()) {
        if (!component->IsAlive())
            continue;
        if (const MethodBinding* binding = MethodRegistry::Get().Find(*component, event.functionName)) {
            received = true;
            binding->invoke(*component, argument);
        }
    }
    if (!received)
        Log::Error("Animation event '" + event.functionName + "' on '" + sceneObject().name() +
                   "': no component has that method");
}

} // namespace hf
