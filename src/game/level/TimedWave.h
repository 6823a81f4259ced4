#pragma once

#include "game/level/Wave.h"

namespace hf {

// A wave that is over after `timeToNextWave` seconds, whether or not it has finished
// spawning, so the next wave may overlap it.
class TimedWave : public Wave {
public:
    float timeToNextWave = 10.0f;

    // Follows the wave timer; 0 before it exists.
    float progress() const override;
    void Init() override;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnDestroy() override;
    void SpawnCurrent() override;
    // The one-shot timer that ends the wave, when there is anything to spawn.
    void StartWaveTimer();

    std::unique_ptr<Timer> m_WaveTimer;
};

} // namespace hf
