#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GameUI.h"
#include "game/ui/TowerInfoDisplay.h"

#include <vector>

namespace hf {

class LevelManager;

// The panel of the selected tower: its statistics, an upgrade button that can be clicked
// while the upgrade is affordable and a sell button showing the refund. It opens beside
// the tower on screen and follows it.
class TowerUI : public Component {
public:
    Ref<Text> towerName;   // kept for designers; the statistics come from towerInfoDisplay
    Ref<Text> description; // likewise
    Ref<Text> upgradeDescription;
    Ref<Button> sellButton;
    Ref<Button> upgradeButton;
    Ref<TowerInfoDisplay> towerInfoDisplay;
    Ref<RectTransform> panelRectTransform;
    std::vector<Ref<SceneObject>> confirmationButtons;

    void Reflect(FieldVisitor& v) override;

    Tower* shownTower() const { return m_Tower.Get(); }

    virtual void Show(Tower* towerToShow);
    virtual void Hide();
    virtual void OnUISelectionChanged(Tower* newTower);
    void OnGameUIStateChanged(GameUI::State oldState, GameUI::State newState);
    void OnCurrencyChanged();
    void UpgradeButtonClick();
    void SellButtonClick();
    void AdjustPosition();

protected:
    void Awake() override;
    void Start() override;
    void Update() override { AdjustPosition(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateUpgradeButton();
    void ConnectCurrency();
    void DisconnectCurrency();

    Ref<Camera> m_GameCamera;
    Ref<Tower> m_Tower;
    Ref<Canvas> m_Canvas;
    Ref<GameUI> m_GameUI;               // set while subscribed to its events
    Ref<LevelManager> m_CurrencySource; // set while subscribed to its currency
};

} // namespace hf
