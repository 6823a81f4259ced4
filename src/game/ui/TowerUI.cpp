/*
 * Opens the panel for the selected tower, keeps its upgrade button in step with the currency and
 * passes upgrade and sell clicks on to GameUI. GameUI's selectionChanged event drives Show and
 * Hide, and the GameOver state hides the panel whatever is selected. Show stores the tower first,
 * because AdjustPosition and UpdateUpgradeButton read it from m_Tower. The currency subscription
 * begins in Show and ends in Hide, OnDisable or OnDestroy.
 */
#include "game/ui/TowerUI.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"

#include <algorithm>

namespace hf {
namespace {

// Upper-cases ASCII letters only, so the bytes of other UTF-8 letters stay whole.
std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Gives null when no level manager exists; callers then subscribe to nothing and treat upgrades as
// unaffordable.
LevelManager* Level() {
    return LevelManager::instanceExists() ? LevelManager::instance().Get() : nullptr;
}

} // namespace

void TowerUI::Reflect(FieldVisitor& v) {
    v.Field("towerName", towerName);
    v.Field("description", description);
    v.Field("upgradeDescription", upgradeDescription);
    v.Field("sellButton", sellButton);
    v.Field("upgradeButton", upgradeButton);
    v.Field("towerInfoDisplay", towerInfoDisplay);
    v.Field("panelRectTransform", panelRectTransform);
    v.Field("confirmationButtons", confirmationButtons);
}

void TowerUI::Awake() {
    m_Canvas.Reset(GetComponent<Canvas>());
}

void TowerUI::Start() {
    m_GameCamera.Reset(Camera::main());
    // Hiding switches off the canvas, not the object, so the component still receives selection
    // events and can open again.
    if (m_Canvas)
        m_Canvas->SetEnabled(false);
    if (GameUI::instanceExists()) {
        m_GameUI = GameUI::instance();
        m_GameUI->selectionChanged.Subscribe(this, &TowerUI::OnUISelectionChanged);
        m_GameUI->stateChanged.Subscribe(this, &TowerUI::OnGameUIStateChanged);
    }
}

void TowerUI::OnDestroy() {
    DisconnectCurrency();
    if (GameUI* ui = m_GameUI.Get()) {
        ui->selectionChanged.Unsubscribe(this, &TowerUI::OnUISelectionChanged);
        ui->stateChanged.Unsubscribe(this, &TowerUI::OnGameUIStateChanged);
    }
    m_GameUI.Reset();
}

void TowerUI::OnDisable() {
    DisconnectCurrency();
}

void TowerUI::OnUISelectionChanged(Tower* newTower) {
    if (newTower)
        Show(newTower);
    else
        Hide();
}

void TowerUI::OnGameUIStateChanged(GameUI::State, GameUI::State newState) {
    if (newState == GameUI::State::GameOver)
        Hide();
}

void TowerUI::Show(Tower* towerToShow) {
    if (!towerToShow)
        return;
    m_Tower.Reset(towerToShow);
    AdjustPosition();
    if (m_Canvas)
        m_Canvas->SetEnabled(true);
    // A sell level of 0 or below hides the button altogether.
    if (Button* sell = sellButton.Get())
        sell->sceneObject().SetActive(towerToShow->GetSellLevel() > 0);
    if (Button* upgrade = upgradeButton.Get()) {
        UpdateUpgradeButton();
        // This test also guards the lookup at currentLevel() + 1. With three levels, level 1 reads
        // levels[2], while level 2 is the last and reads nothing.
        const bool lastLevel = towerToShow->isAtMaxLevel();
        upgrade->sceneObject().SetActive(!lastLevel);
        if (!lastLevel && upgradeDescription) {
            const TowerLevel* next =
                towerToShow->levels[static_cast<size_t>(towerToShow->currentLevel() + 1)].Get();
            if (next && next->levelData)
                upgradeDescription->text = UpperCase(next->upgradeDescription());
        }
    }
    // A second show (the build info panel, a new selection) must not subscribe twice.
    DisconnectCurrency();
    ConnectCurrency();
    if (TowerInfoDisplay* info = towerInfoDisplay.Get())
        info->Show(*towerToShow);
    // Closes any confirmation left open by an earlier show.
    for (const Ref<SceneObject>& button : confirmationButtons)
        if (button)
            button->SetActive(false);
}

void TowerUI::Hide() {
    // With no tower stored, AdjustPosition and UpdateUpgradeButton do nothing until the next Show.
    m_Tower.Reset();
    if (GameUI::instanceExists())
        GameUI::instance()->HideRadiusVisualizer();
    if (m_Canvas)
        m_Canvas->SetEnabled(false);
    DisconnectCurrency();
}

void TowerUI::UpdateUpgradeButton() {
    Button* upgrade = upgradeButton.Get();
    const Tower* tower = m_Tower.Get();
    const LevelManager* level = Level();
    // Without a level manager, or at the last level, the condition is false before a next-level
    // cost is asked for.
    if (upgrade && tower)
        upgrade->SetInteractable(level && !tower->isAtMaxLevel() &&
                                 level->currency().CanAfford(tower->GetCostForNextLevel()));
}

void TowerUI::OnCurrencyChanged() {
    UpdateUpgradeButton();
}

void TowerUI::ConnectCurrency() {
    if (LevelManager* level = Level()) {
        m_CurrencySource.Reset(level);
        level->currency().currencyChanged.Subscribe(this, &TowerUI::OnCurrencyChanged);
    }
}

// Does nothing when there is no subscription, so it can be called repeatedly, as when OnDestroy
// follows OnDisable.
void TowerUI::DisconnectCurrency() {
    // Unsubscribes from the remembered manager, not from the current instance, which may be a
    // different one by now.
    if (LevelManager* level = m_CurrencySource.Get())
        level->currency().currencyChanged.Unsubscribe(this, &TowerUI::OnCurrencyChanged);
    m_CurrencySource.Reset();
}

void TowerUI::UpgradeButtonClick() {
    // The upgrade applies to GameUI's own selection; m_Tower is not passed along.
    if (GameUI::instanceExists())
        GameUI::instance()->UpgradeSelectedTower();
}

void TowerUI::SellButtonClick() {
    if (GameUI::instanceExists())
        GameUI::instance()->SellSelectedTower();
}

// Runs from Show and then on each Update, so the panel keeps up when the tower or the camera
// moves.
void TowerUI::AdjustPosition() {
    const Tower* tower = m_Tower.Get();
    RectTransform* panel = panelRectTransform.Get();
    const Camera* camera = m_GameCamera.Get();
    if (!tower || !panel || !camera)
        return;
    const Vector3 screen = camera->WorldToScreenPoint(tower->transform().position());
    // The panel is placed at the unshifted point first, because screenRect has to measure it
    // there.
    panel->SetScreenPosition({screen.x, screen.y});
    // Kept on screen, so its buttons stay in reach beside a tower at the edge.
    const ScreenRect rect = panel->screenRect();
    const Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // On each axis the first term adds what lies below 0 and the second takes off what passes the
    // far edge. On a screen 1920 wide, a panel from 1800 to 2000 shifts by 0 - 80 = -80, and one
    // starting at -30 shifts by +30.
    const Vector2 shift = glm::max(-rect.min, Vector2(0.0f)) - glm::max(rect.max() - size, Vector2(0.0f));
    if (shift != Vector2(0.0f))
        panel->SetScreenPosition(Vector2(screen.x, screen.y) + shift);
}

} // namespace hf
