#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hf {

class Currency;
class LevelManager;
class Tower;

// A buy button of the build sidebar: the tower's price and icon, greyed out while the
// player cannot afford it. A tap raises buttonTapped; dragging the pointer off it raises
// draggedOff, so the tower follows the finger.
class TowerSpawnButton : public Component, public IDragHandler {
public:
    Ref<Text> buttonText;
    Ref<Image> towerIcon;
    Ref<Button> buyButton;
    Ref<Image> energyIcon;
    Color energyDefaultColor = Color::White();
    Color energyInvalidColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Shows the digit key that builds the same tower; optional.
    Ref<Text> keyText;

    Event<Tower*> buttonTapped;
    Event<Tower*> draggedOff;

    void Reflect(FieldVisitor& v) override;

    Tower* tower() const { return m_Tower.Get(); }

    void InitializeButton(Tower* towerData);
    // The button's place in the sidebar, from 0: the first ten have digit keys 1 to 9, then 0.
    void ShowKey(int index);
    void UpdateButton();
    void OnClick();
    void OnDrag(PointerEventData& eventData) override;

protected:
    void Awake() override { m_RectTransform.Reset(GetComponent<RectTransform>()); }
    void OnDestroy() override;

private:
    Ref<Tower> m_Tower;
    Currency* m_Currency = nullptr;
    Ref<LevelManager> m_CurrencySource; // the owner of m_Currency
    Ref<RectTransform> m_RectTransform;
};

} // namespace hf
