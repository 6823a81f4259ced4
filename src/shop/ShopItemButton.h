#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ShopItem.h"
#include "framework/menu/MouseScroll.h"

namespace hf {

// One catalogue item's button on the shop's item page: its values, price and how many
// were bought. Pressing it records a purchase when the player holds at least its price in
// gold; otherwise an error line shows for a second.
class ShopItemButton : public Component, public ISelectHandler {
public:
    static constexpr float k_ErrorSeconds = 1.0f;

    Ref<Text> firePower;
    Ref<Text> fireRate;
    Ref<Text> price;
    Ref<Text> purchasedItemsCount;
    Ref<Image> weaponImage;
    Ref<Text> errorMessage;
    // Raised after a purchase was recorded.
    Event<ShopItemButton&> purchaseCompleted;

    void Reflect(FieldVisitor& v) override;

    void Initialize(const ShopItem& item, MouseScroll* mouseScroll);
    void ButtonClicked() { Purchase(); }
    void Purchase();
    int GetPurchasedItemsCount() const;

    bool IsLocked() const { return m_IsLocked; }
    Button* button();
    const ShopItem* item() const { return m_Item; }

    void OnSelect() override;

protected:
    void OnDestroy() override;

private:
    void ShowError(const std::string& message);
    Routine HideErrorLater();

    Ref<Button> m_Button;
    bool m_IsLocked = true;
    Ref<MouseScroll> m_MouseScroll;
    const ShopItem* m_Item = nullptr; // in the catalogue, which outlives every scene
};

} // namespace hf
