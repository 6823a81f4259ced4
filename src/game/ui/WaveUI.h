#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hf {

class WaveManager;

// The wave counter, the enemies spawned against those due in the waves started so far,
// and the current wave's progress. Its canvas stays hidden until the first wave starts.
class WaveUI : public Component {
public:
    Ref<Text> display;
    Ref<Text> enemiesNumber;
    Ref<Image> waveFillImage;
    int totalNumberOfEnemies = 0;
    int spawnedEnemies = 0;

    void Reflect(FieldVisitor& v) override {
        v.Field("display", display);
        v.Field("enemiesNumber", enemiesNumber);
        v.Field("waveFillImage", waveFillImage);
    }

    void UpdateDisplay();
    void UpdateSpawnCount(int currentEnemy);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int m_TotalWaves = 0;
    Ref<Canvas> m_Canvas;
    Ref<WaveManager> m_WaveManager;
};

} // namespace hf
