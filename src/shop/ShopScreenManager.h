#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/towers/Tower.h"
#include "game/ui/GoldScorePanel.h"
#include "shop/TowerSaveData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace hf {

class TowerSaveDataManager;

// What a shop purchase raises.
enum class UpgrageItemtype { FireRate = 0, Damage = 1, DestroyTime = 2, Health = 3 };

// The shop's upgrade screen: the level's towers one at a time as models, each property's
// current and next value at the shown tower level, and purchases of the next value for
// 5 gold, written as the tower's upgrade record for its later games.
class ShopScreenManager : public Component {
public:
    static constexpr std::int32_t upgradeCost = 5;
    // The library entry whose launcher has a life span and whose level cannot be chosen.
    static constexpr int k_SuperTowerIndex = 5;

    // Parent of the tower models.
    Ref<SceneObject> placeHolder;
    Ref<Text> towerNameText;
    Ref<Text> dpsText;
    Ref<Text> descriptionText;
    Ref<Text> towerLeveltext;
    Ref<Slider> towerLevelSlider;
    Ref<Text> currentFireRateText, upgradeFireRateText;
    Ref<Button> upgradeFireRateButton;
    Ref<Text> currentDamageText, upgradeDamageText;
    Ref<Button> upgradeDamageButton;
    Ref<Text> currentDestroyTimeText, upgradeDestroyTimeText;
    Ref<Button> upgradeDestroyTimeButton;
    Ref<Text> currentHealthText, upgradeHealthText;
    Ref<Button> upgradeHealthButton;
    Ref<GoldScorePanel> goldScorePanel;

    void Reflect(FieldVisitor& v) override;

    void UpgradeFireRateButton() { UpgradeItem(UpgrageItemtype::FireRate); }
    void UpgradeDamageButton() { UpgradeItem(UpgrageItemtype::Damage); }
    void UpgradeDestroyTimeButton() { UpgradeItem(UpgrageItemtype::DestroyTime); }
    void UpgradeHealthButton() { UpgradeItem(UpgrageItemtype::Health); }
    void OnNextTowerButtonClicked() { ShowTower(currentTowerIdx + 1); }
    void OnPreviousTowerButtonClicked() { ShowTower(currentTowerIdx - 1); }
    void OnTowerLevelSliderValueChanged();
    void ShowMainMenu();
    void UpgradeItem(UpgrageItemtype itemtype);
    void UpdateDisplayInfo();

    // next = current + clamp(current × 0.5, 0, cap), rounded to hundredths (ties to even).
    static float CalculateUpgradeFireRate(float current) { return CalculateUpgrade(current, 5.0f); }
    static float CalculateUpgradeDamage(float current) { return CalculateUpgrade(current, 5.0f); }
    static float CalculateUpgradeDestroyTime(float current) { return CalculateUpgrade(current, 5.0f); }
    static float CalculateUpgradeHealth(float current) { return CalculateUpgrade(current, 20.0f); }

    int currentTowerIdx = 0;
    int currentTowerLevel = 0;
    int towersCount = 0;
    float currentFireRate = 0, upgradeFireRate = 0;
    float currentDamage = 0, upgradeDamage = 0;
    float currentDestroyTime = 0, upgradeDestroyTime = 0;
    float currentHealth = 0, upgradeHealth = 0;
    Tower* currentTower() const { return m_currentTower.Get(); }
    const std::vector<Ref<Tower>>& allTowers() const { return m_AllTowers; }

protected:
    void Start() override;

private:
    static float CalculateUpgrade(float current, float cap);
    static void SetText(Text* text, const std::string& info);
    void LoadSavedData();
    std::optional<TowerSaveData> LoadRecord() const;
    // Shows the tower at that library index at level 0; nothing outside the library.
    void ShowTower(int index);
    // Writes the next value of one property into the record and makes it the current one.
    static void Raise(float& current, float& next, float& recorded, float (*calculate)(float));

    std::vector<Ref<Tower>> m_AllTowers;
    Ref<Tower> m_currentTower;
    Ref<TowerLevel> m_currentTowerLevel;
};

} // namespace hf
