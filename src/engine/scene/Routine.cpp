/*
 * Runs coroutines by time: each co_await stores an absolute wake time in the promise, and
 * ResumeDue resumes those whose time has come. Start runs the first stretch itself and keeps the
 * routine only if it is still waiting. Stopping just sets a flag; entries are removed at the end
 * of a resume pass.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

#include <algorithm>

namespace hf {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    // Asked at time 10 to wait 1.5 seconds, the routine is due at 11.5.
    wakeAt = Time::Get().time + wait.seconds;
    realtime = false;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    wakeAt = Time::Get().unscaledTime + wait.seconds;
    realtime = true;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    // Due already, so the next pass resumes it even if game time has stood still.
    wakeAt = Time::Get().time;
    realtime = false;
    return {};
}

bool RoutineScheduler::Advance(Running& running) {
    Routine::Handle h = running.routine.handle();
    h.resume();
    if (h.promise().error) {
        try {
            std::rethrow_exception(std::exchange(h.promise().error, nullptr));
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
        return false;
    }
    return !h.done();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (routine.done())
        return 0;
    // Ids start at 1, which leaves 0 to mean that nothing was started.
    Running running{++m_NextId, Ref<Component>(owner), &owner, std::move(routine)};
    const RoutineId id = running.id;
    // The routine runs at once up to its first wait.
    if (Advance(running))
        (m_Resuming ? m_Incoming : m_Running).push_back(std::move(running));
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    ForEach([id](Running& r) {
        if (r.id == id)
            r.stopped = true;
    });
}

void RoutineScheduler::StopAll(const Component& owner) {
    ForEach([&owner](Running& r) {
        if (r.ownerKey == &owner)
            r.stopped = true;
    });
}

void RoutineScheduler::ResumeDue(double gameTime, double realTime) {
    m_Resuming = true;
    // m_Running does not grow during the pass (new routines go to m_Incoming), so
    // references into it stay valid while a routine runs.
    for (Running& r : m_Running) {
        if (r.stopped || !r.owner)
            continue;
        const auto& promise = r.routine.handle().promise();
        if (promise.wakeAt > (promise.realtime ? realTime : gameTime))
            continue;
        if (!Advance(r))
            r.stopped = true;
    }
    m_Resuming = false;
    // Erasing waits until the loop is over, since it would shift the entries being walked. New
    // routines join afterwards and get their next resume in a later pass.
    std::erase_if(m_Running, [](const Running& r) { return r.stopped || !r.owner; });
    for (Running& r : m_Incoming)
        if (!r.stopped)
            m_Running.push_back(std::move(r));
    m_Incoming.clear();
}

} // namespace hf
