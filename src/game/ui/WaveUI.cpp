/*
 * Shows the wave number, the spawn count and the wave progress from the level's wave manager.
 * Start hides the canvas and subscribes to two events: waveChanged refreshes the counter and the
 * enemy total, and spawnEnemy adds one to the spawned count. The fill image is polled in Update
 * instead.
 */
#include "game/ui/WaveUI.h"

#include "engine/scene/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/level/WaveManager.h"

#include <algorithm>

namespace hf {

void WaveUI::Start() {
    m_Canvas.Reset(GetComponent<Canvas>());
    if (m_Canvas)
        m_Canvas->SetEnabled(false);
    // Without a wave manager nothing is subscribed, so no event shows the canvas.
    if (!LevelManager::instanceExists() || !LevelManager::instance()->waveManager())
        return;
    m_WaveManager.Reset(LevelManager::instance()->waveManager());
    m_TotalWaves = m_WaveManager->totalWaves();
    m_WaveManager->waveChanged.Subscribe(this, &WaveUI::UpdateDisplay);
    m_WaveManager->spawnEnemy.Subscribe(this, &WaveUI::UpdateSpawnCount);
}

void WaveUI::OnDestroy() {
    if (!m_WaveManager)
        return;
    m_WaveManager->waveChanged.Unsubscribe(this, &WaveUI::UpdateDisplay);
    m_WaveManager->spawnEnemy.Unsubscribe(this, &WaveUI::UpdateSpawnCount);
}

void WaveUI::UpdateDisplay() {
    if (m_Canvas)
        m_Canvas->SetEnabled(true);
    if (!m_WaveManager)
        return;
    const int n = m_WaveManager->waveNumber();
    if (display)
        display->text = std::to_string(n) + "/" + std::to_string(m_TotalWaves);
    // Summed afresh over the waves started so far: an empty wave ends as it starts, so
    // the next wave's start can be announced first, and counting per announcement would
    // count that wave twice.
    const auto& waves = m_WaveManager->waves;
    // Clamped so that the loop stays inside the list: with 5 waves, a wave number of 6 sums all 5.
    const int started = std::clamp(n, 0, static_cast<int>(waves.size()));
    totalNumberOfEnemies = 0;
    for (int i = 0; i < started; ++i)
        if (const Wave* wave = waves[static_cast<size_t>(i)].Get())
            totalNumberOfEnemies += static_cast<int>(wave->spawnInstructions.size());
}

void WaveUI::UpdateSpawnCount(int) {
    // Not reset between waves, because the total grows over them too: once waves of 4 and 6
    // enemies have started, the fifth spawn shows "5/10".
    ++spawnedEnemies;
    if (enemiesNumber)
        enemiesNumber->text = std::to_string(spawnedEnemies) + "/" + std::to_string(totalNumberOfEnemies);
}

void WaveUI::Update() {
    if (waveFillImage && m_WaveManager)
        waveFillImage->fillAmount = m_WaveManager->waveProgress();
}

} // namespace hf
