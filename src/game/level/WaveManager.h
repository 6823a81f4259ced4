#pragma once

#include "game/level/Wave.h"

namespace hf {

// Runs the level's waves one after another and reports when the last one is over.
class WaveManager : public Component {
public:
    bool startWavesOnAwake = false;
    std::vector<Ref<Wave>> waves;

    Event<> waveChanged;
    // Forwarded from every wave the manager started, also after that wave is over.
    Event<int> spawnEnemy;
    Event<> spawningCompleted;

    Wave* currentWave() const { return m_CurrentWave.Get(); }
    int waveNumber() const { return m_CurrentIndex + 1; }
    int totalWaves() const { return static_cast<int>(waves.size()); }
    float waveProgress() const;

    // Starts the waves once: later calls (the level's request after a start on creation)
    // change nothing.
    virtual void StartWaves();
    // True while any wave still has instructions waiting for their spawn.
    bool HasSpawnsLeft() const;

    void Reflect(FieldVisitor& v) override {
        v.Field("startWavesOnAwake", startWavesOnAwake);
        v.Field("waves", waves);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void NextWave();
    virtual void InitCurrentWave();
    virtual void SafelyCallSpawningCompleted();
    void Wave_spawnEnemy(int currentAgent) { spawnEnemy.Raise(currentAgent); }

private:
    // Whether an entry of `waves` before `index` is this wave too.
    bool ListedBefore(const Wave& wave, int index) const;

    int m_CurrentIndex = 0;
    Ref<Wave> m_CurrentWave;
    bool m_Started = false;
};

} // namespace hf
