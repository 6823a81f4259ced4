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

void WaveManager::StartWaves() {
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
    wave->waveCompleted.Subscribe(this, &WaveManager::NextWave);
    wave->spawnEnemy.Subscribe(this, &WaveManager::Wave_spawnEnemy);
    wave->Init();
    waveChanged.Raise();
}

void WaveManager::NextWave() {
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
