/*
 * Runs two separate timers for a wave: the inherited one spawns the agents, the wave timer
 * announces the end.
 */
#include "game/level/TimedWave.h"

namespace hf {

void TimedWave::Reflect(FieldVisitor& v) {
    Wave::Reflect(v);
    v.Field("timeToNextWave", timeToNextWave, k_SecondsRange);
}

float TimedWave::progress() const {
    return m_WaveTimer ? m_WaveTimer->normalizedProgress() : 0.0f;
}

void TimedWave::Init() {
    Wave::Init();
    StartWaveTimer();
}

void TimedWave::StartWaveTimer() {
    // For an empty list Wave::Init has already raised waveCompleted, and a timer here would raise
    // it again.
    if (spawnInstructions.empty())
        return;
    StartTimer(ReplaceTimer(m_WaveTimer, std::make_unique<Timer>(timeToNextWave, [this] {
                                SafelyBroadcastWaveCompletedEvent();
                            })));
}

void TimedWave::OnDestroy() {
    Wave::OnDestroy();
    if (m_WaveTimer)
        StopTimer(*m_WaveTimer);
}

void TimedWave::SpawnCurrent() {
    Spawn();
    // The last spawn only stops the spawn timer; announcing the end is left to the wave timer.
    if (!TrySetupNextSpawn())
        StopTimer(*m_SpawnTimer);
}

} // namespace hf
