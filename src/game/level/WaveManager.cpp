/*
 * Starts the listed waves in order, each when the one before it raises waveCompleted.
 * InitCurrentWave subscribes to the current wave and starts it; NextWave drops that subscription
 * and moves the index on, or reports spawningCompleted after the last wave. The spawnEnemy
 * subscriptions are kept until OnDestroy, since a timed wave may still be spawning after its
 * successor has begun.
 */
#include "game/level/WaveManager.h"

#include "framework/IListExtensions.h"

namespace hf {

void WaveManager::Awake() {
    if (startWavesOnAwake)
        StartWaves();
}

float WaveManager::waveProgress() const {
    if (m_CurrentIndex < 0 || m_CurrentIndex >= totalWaves())
        return 0.0f;
    const Wave* wave = waves[static_cast<size_t>(m_CurrentIndex)].Get();
    return wave ? wave->progress() : 0.0f;
}

void WaveManager::OnDestroy() {
    // The index is 0 even before the start, so without this test the loop would treat the first
    // wave as started.
    if (!m_Started)
        return;
    for (int i = 0; i <= m_CurrentIndex && i < totalWaves(); ++i)
        if (Wave* wave = waves[static_cast<size_t>(i)].Get(); wave && !ListedBefore(*wave, i)) {
            wave->waveCompleted.Unsubscribe(this, &WaveManager::NextWave);
            wave->spawnEnemy.Unsubscribe(this, &WaveManager::Wave_spawnEnemy);
        }
}

bool WaveManager::HasSpawnsLeft() const {
    for (const Ref<Wave>& wave : waves)
        if (wave && wave->hasSpawnsLeft())
            return true;
    return false;
}

bool WaveManager::ListedBefore(const Wave& wave, int index) const {
    for (int i = 0; i < index && i < totalWaves(); ++i)
        if (waves[static_cast<size_t>(i)].Get() == &wave)
            return true;
    return false;
}

void WaveManager::StartWaves() {
    if (m_Started)
        return;
    // Set before the first wave runs, so a listener that calls StartWaves meanwhile changes
    // nothing.
    m_Started = true;
    if (!waves.empty()) {
        InitCurrentWave();
        return;
    }
    Log::Warning("[LEVEL] No Waves on wave manager. Calling spawningCompleted");
    SafelyCallSpawningCompleted();
}

void WaveManager::InitCurrentWave() {
    Wave* wave = waves[static_cast<size_t>(m_CurrentIndex)].Get();
    if (!wave)
        return;
    m_CurrentWave.Reset(wave);
    // Both m_CurrentWave and the subscriptions must be in place before Init: an empty wave
    // completes inside it, which runs NextWave at once.
    wave->waveCompleted.Subscribe(this, &WaveManager::NextWave);
    // A wave listed again is already forwarded.
    if (!ListedBefore(*wave, m_CurrentIndex))
        wave->spawnEnemy.Subscribe(this, &WaveManager::Wave_spawnEnemy);
    wave->Init();
    waveChanged.Raise();
}

void WaveManager::NextWave() {
    // Unsubscribing first keeps one subscription at a time, even when the next entry is the same
    // wave.
    if (Wave* wave = m_CurrentWave.Get())
        wave->waveCompleted.Unsubscribe(this, &WaveManager::NextWave);
    if (IListExtensions::Next(waves, m_CurrentIndex))
        InitCurrentWave();
    else
        SafelyCallSpawningCompleted();
}

void WaveManager::SafelyCallSpawningCompleted() {
    if (spawningCompleted.HasSubscribers())
        spawningCompleted.Raise();
}

} // namespace hf
