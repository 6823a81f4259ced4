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

    // Does not rewind: the waves go on from the current index.
    virtual void StartWaves();

    void Reflect(FieldVisitor& v) override {
        v.Field("startWavesOnAwake", startWavesOnAwake);
        v.Field("waves", waves);
    }

protected:
    void Awake() override;
    virtual void NextWave();
    virtual void InitCurrentWave();
    virtual void SafelyCallSpawningCompleted();
    void Wave_spawnEnemy(int currentAgent) { spawnEnemy.Raise(currentAgent); }

private:
    int m_CurrentIndex = 0;
    Ref<Wave> m_CurrentWave;
};

} // namespace hf
