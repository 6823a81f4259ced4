/*
 * Shows the library's towers one at a time, each value beside its upgraded figure, and sells
 * upgrades for gold. Start instantiates the towers; ShowTower and the level slider then choose
 * tower and level, and both finish in UpdateDisplayInfo. That method reloads the saved record, or
 * the defaults, into the shared current and upgrade fields before it writes the texts. UpgradeItem
 * raises one of those values, saves the record and charges the gold only when the save went
 * through.
 */
#include "shop/ShopScreenManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/persistence/GameManager.h"
#include "game/ui/NumberText.h"
#include "shop/TowerSaveDataManager.h"

#include <algorithm>
#include <cmath>

namespace hf {

void ShopScreenManager::Reflect(FieldVisitor& v) {
    v.Field("placeHolder", placeHolder);
    v.Field("towerNameText", towerNameText);
    v.Field("dpsText", dpsText);
    v.Field("descriptionText", descriptionText);
    v.Field("towerLeveltext", towerLeveltext);
    v.Field("towerLevelSlider", towerLevelSlider);
    v.Field("currentFireRateText", currentFireRateText);
    v.Field("upgradeFireRateText", upgradeFireRateText);
    v.Field("upgradeFireRateButton", upgradeFireRateButton);
    v.Field("currentDamageText", currentDamageText);
    v.Field("upgradeDamageText", upgradeDamageText);
    v.Field("upgradeDamageButton", upgradeDamageButton);
    v.Field("currentDestroyTimeText", currentDestroyTimeText);
    v.Field("upgradeDestroyTimeText", upgradeDestroyTimeText);
    v.Field("upgradeDestroyTimeButton", upgradeDestroyTimeButton);
    v.Field("currentHealthText", currentHealthText);
    v.Field("upgradeHealthText", upgradeHealthText);
    v.Field("upgradeHealthButton", upgradeHealthButton);
    v.Field("goldScorePanel", goldScorePanel);
}

// Raises a value by half of itself, but by no more than cap, and rounds to two decimals. With a
// cap of 10, 4 becomes 6, while 30 becomes 40 because its half, 15, is over the cap. Zero stays
// zero, and a negative value gets a step of 0. The cap must not be negative, since std::clamp
// needs ordered bounds.
float ShopScreenManager::CalculateUpgrade(float current, float cap) {
    const float step = std::clamp(current * 0.5f, 0.0f, cap);
    const float sum = current + step;
    // For a sum of 1.875 the product is 187.5; in the default rounding mode nearbyint takes the
    // tie to the even 188, giving 1.88.
    return static_cast<float>(std::nearbyint(static_cast<double>(sum) * 100.0) / 100.0);
}

// A null text is skipped, so each label on the screen is optional.
void ShopScreenManager::SetText(Text* text, const std::string& info) {
    if (text)
        text->text = info;
}

void ShopScreenManager::Start() {
    if (LevelManager::instanceExists() && LevelManager::instance()->towerLibrary) {
        const TowerLibrary& library = *LevelManager::instance()->towerLibrary;
        towersCount = library.Count();
        for (int i = 0; i < towersCount; ++i) {
            // The models go under placeHolder in library order. ShowTower matches child index to
            // tower index, so no other child may stand before them.
            Tower& model = Instantiate(library[i], placeHolder ? &placeHolder->transform() : nullptr);
            model.SetLevel(0);
            model.transform().SetPosition(Vector3(0.0f));
            model.sceneObject().SetActive(i == 0);
            m_AllTowers.emplace_back(&model);
        }
        if (!m_AllTowers.empty()) {
            m_currentTower = m_AllTowers[0];
            // Read after SetLevel(0) has run on the model, so it refers to the first level.
            m_currentTowerLevel.Reset(m_currentTower->currentTowerLevel());
            currentTowerIdx = 0;
            currentTowerLevel = 0;
        }
    }
    UpdateDisplayInfo();
}

// The record is looked up by tower name and current level, so upgrades belong to one level of a
// tower. The result is empty without a store or a tower, as well as when no record is loaded.
std::optional<TowerSaveData> ShopScreenManager::LoadRecord() const {
    PreferenceStore* store = Engine::Get().preferences();
    if (!store || !m_currentTower)
        return std::nullopt;
    return TowerSaveDataManager(*store).Load(m_currentTower->towerName, m_currentTower->currentLevel());
}

// Needs m_currentTower to be set, because the branch without a record reads its configuration;
// UpdateDisplayInfo checks that first.
void ShopScreenManager::LoadSavedData() {
    if (const std::optional<TowerSaveData> record = LoadRecord()) {
        currentFireRate = record->fireRate;
        currentDamage = record->damage;
        currentDestroyTime = record->destroyTime;
        currentHealth = record->health;
    } else {
        currentHealth = m_currentTower->configuration.maxHealth;
        // The tower levels carry no attack ability or timed launcher yet: nothing to raise.
        currentFireRate = 0.0f;
        currentDamage = 0.0f;
        currentDestroyTime = 0.0f;
    }
    // The offered values are derived from the current ones after each load and are not part of the
    // record.
    upgradeFireRate = CalculateUpgradeFireRate(currentFireRate);
    upgradeDamage = CalculateUpgradeDamage(currentDamage);
    upgradeDestroyTime = CalculateUpgradeDestroyTime(currentDestroyTime);
    upgradeHealth = CalculateUpgradeHealth(currentHealth);
}

void ShopScreenManager::UpdateDisplayInfo() {
    // Without a tower and its level, only the gold panel is refreshed.
    if (m_currentTower && m_currentTowerLevel) {
        LoadSavedData();
        SetText(towerNameText.Get(), m_currentTower->towerName);
        SetText(descriptionText.Get(), m_currentTowerLevel->description());
        // A rate of 2 and a damage of 5 show 10; without a saved record both are 0, and so is the
        // product.
        SetText(dpsText.Get(), GeneralNumber(currentFireRate * currentDamage));
        // Levels count from 0 in the code and from 1 on screen, so index 0 reads "LEVEL 1".
        SetText(towerLeveltext.Get(), "LEVEL " + std::to_string(currentTowerLevel + 1));
        if (Slider* slider = towerLevelSlider.Get()) {
            // The shown level is already set; the slider only follows it.
            slider->SetValueWithoutNotify(static_cast<float>(currentTowerLevel));
            // The tower at k_SuperTowerIndex gets a locked slider, so the player cannot pick
            // another level for it.
            slider->SetInteractable(currentTowerIdx != k_SuperTowerIndex);
        }
        SetText(currentFireRateText.Get(), GeneralNumber(currentFireRate));
        SetText(upgradeFireRateText.Get(), GeneralNumber(upgradeFireRate));
        SetText(currentDamageText.Get(), GeneralNumber(currentDamage));
        SetText(upgradeDamageText.Get(), GeneralNumber(upgradeDamage));
        SetText(currentDestroyTimeText.Get(), GeneralNumber(currentDestroyTime));
        SetText(upgradeDestroyTimeText.Get(), GeneralNumber(upgradeDestroyTime));
        SetText(currentHealthText.Get(), GeneralNumber(currentHealth));
        SetText(upgradeHealthText.Get(), GeneralNumber(upgradeHealth));
        // Half of 0 adds nothing, so a value of 0 disables its button and no gold can be spent on
        // an upgrade without effect.
        const auto enable = [](const Ref<Button>& button, float current) {
            if (button)
                button->SetInteractable(current != 0.0f);
        };
        enable(upgradeFireRateButton, currentFireRate);
        enable(upgradeDamageButton, currentDamage);
        enable(upgradeDestroyTimeButton, currentDestroyTime);
        enable(upgradeHealthButton, currentHealth);
    }
    if (goldScorePanel)
        goldScorePanel->UpdateScoreDisplay();
}

// The order matters: the offered value goes into the record and becomes current before the next
// offer is worked out from it. With current 4, next 6 and a cap of 10, recorded and current become
// 6 and next becomes 9. The parameters are references, so the caller's fields change directly.
void ShopScreenManager::Raise(float& current, float& next, float& recorded, float (*calculate)(float)) {
    recorded = next;
    current = next;
    next = calculate(current);
}

// The checks come before any change, so a missing manager, tower or store, or too little gold,
// leaves the values and the gold as they were.
void ShopScreenManager::UpgradeItem(UpgrageItemtype itemtype) {
    if (!GameManager::instanceExists() || !m_currentTower)
        return;
    GameManager& game = *GameManager::instance();
    if (game.GetGoldScore() < upgradeCost)
        return;
    PreferenceStore* store = Engine::Get().preferences();
    if (!store)
        return;
    // Starting from the saved record keeps the values that are not being raised. Before the first
    // upgrade there is none, so the values on display are used.
    TowerSaveData record = LoadRecord().value_or(TowerSaveData{.towerName = m_currentTower->towerName,
                                                               .fireRate = currentFireRate,
                                                               .damage = currentDamage,
                                                               .destroyTime = currentDestroyTime,
                                                               .towerLevel = m_currentTower->currentLevel(),
                                                               .health = currentHealth});
    switch (itemtype) {
    case UpgrageItemtype::FireRate:
        Raise(currentFireRate, upgradeFireRate, record.fireRate, &CalculateUpgradeFireRate);
        break;
    case UpgrageItemtype::Damage:
        Raise(currentDamage, upgradeDamage, record.damage, &CalculateUpgradeDamage);
        break;
    case UpgrageItemtype::DestroyTime:
        Raise(currentDestroyTime, upgradeDestroyTime, record.destroyTime, &CalculateUpgradeDestroyTime);
        break;
    case UpgrageItemtype::Health:
        Raise(currentHealth, upgradeHealth, record.health, &CalculateUpgradeHealth);
        break;
    // An unknown type has to leave here, before the save and the charge below.
    default:
        UpdateDisplayInfo();
        return;
    }
    try {
        TowerSaveDataManager(*store).Save(record);
    } catch (const std::exception& error) {
        // Nothing is charged for an upgrade that could not be kept.
        Log::Error(std::string("[SHOP] Cannot save the upgrade: ") + error.what());
        // Raise has already changed the fields, so they are loaded again from the store or the
        // defaults, and the screen drops the upgrade that failed.
        UpdateDisplayInfo();
        return;
    }
    // Charged only after the save. The floor of 0 keeps the balance from turning negative; 500
    // gold at a cost of 200 leaves 300.
    game.SaveGoldScore(std::max(game.GetGoldScore() - upgradeCost, 0));
    UpdateDisplayInfo();
}

// An index out of range, or that of the tower already on show, changes nothing, so choosing the
// same tower again keeps its selected level.
void ShopScreenManager::ShowTower(int index) {
    if (index < 0 || index >= static_cast<int>(m_AllTowers.size()) || index == currentTowerIdx)
        return;
    currentTowerIdx = index;
    m_currentTower = m_AllTowers[static_cast<size_t>(index)];
    currentTowerLevel = 0;
    if (placeHolder)
        for (size_t i = 0; i < placeHolder->transform().childCount(); ++i)
            placeHolder->transform().GetChild(i)->sceneObject().SetActive(static_cast<int>(i) == index);
    // Straight to level 0: the slider raises no change when it already reads 0.
    if (Tower* tower = m_currentTower.Get()) {
        tower->SetLevel(0);
        m_currentTowerLevel.Reset(tower->currentTowerLevel());
    }
    UpdateDisplayInfo();
}

void ShopScreenManager::OnTowerLevelSliderValueChanged() {
    if (!towerLevelSlider)
        return;
    const float value = towerLevelSlider->value();
    // NaN and infinity become 0, and the clamp keeps the rest within int, since converting a float
    // that does not fit is undefined behaviour. The fraction is cut off, so 2.7 selects level 2.
    currentTowerLevel = std::isfinite(value) ? static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f)) : 0;
    if (Tower* tower = m_currentTower.Get()) {
        tower->SetLevel(currentTowerLevel);
        m_currentTowerLevel.Reset(tower->currentTowerLevel());
        // An index the tower does not have leaves it where it was.
        currentTowerLevel = tower->currentLevel();
    }
    // This also moves the slider back when the tower did not take the requested level; the slider
    // is set without notification, so this method is not entered again.
    UpdateDisplayInfo();
}

void ShopScreenManager::ShowMainMenu() {
    Engine::Get().scenes().LoadScene("MainMenu");
}

} // namespace hf
