/*
 * Shows one catalogue item and turns a press into a purchase record kept by GameManager.
 * Initialize has to run first, since it sets m_Item; until then Purchase shows an error and the
 * bought count is 0. Purchase compares the player's gold with the price, adds one to the item's
 * record, saves the whole list and then raises purchaseCompleted.
 */
#include "shop/ShopItemButton.h"

#include "engine/scene/SceneObject.h"
#include "game/persistence/GameManager.h"
#include "game/ui/NumberText.h"

#include <limits>

namespace hf {

void ShopItemButton::Reflect(FieldVisitor& v) {
    v.Field("firePower", firePower);
    v.Field("fireRate", fireRate);
    v.Field("price", price);
    v.Field("purchasedItemsCount", purchasedItemsCount);
    v.Field("weaponImage", weaponImage);
    v.Field("errorMessage", errorMessage);
    v.Field("_isLocked", m_IsLocked);
}

// Looks the component up on first use and caches it, so it also works before Initialize has run.
Button* ShopItemButton::button() {
    if (!m_Button)
        m_Button.Reset(GetComponent<Button>());
    return m_Button.Get();
}

void ShopItemButton::Initialize(const ShopItem& item, MouseScroll* mouseScroll) {
    button();
    // Set before GetPurchasedItemsCount is called below, which needs its id to find the record.
    m_Item = &item;
    if (firePower)
        firePower->text = GeneralNumber(item.firePower);
    if (fireRate)
        fireRate->text = GeneralNumber(item.fireRate);
    if (price)
        price->text = std::to_string(item.price);
    if (weaponImage)
        weaponImage->sprite = item.image;
    if (purchasedItemsCount)
        purchasedItemsCount->text = std::to_string(GetPurchasedItemsCount());
    m_MouseScroll.Reset(mouseScroll);
}

int ShopItemButton::GetPurchasedItemsCount() const {
    if (!GameManager::instanceExists() || !m_Item)
        return 0;
    const std::optional<std::vector<ShopItem>>& bought = GameManager::instance()->GetShopItems();
    // No list at all and a list without this id both count as none bought.
    if (!bought)
        return 0;
    for (const ShopItem& record : *bought)
        if (record.id == m_Item->id)
            return record.purchasedQty;
    return 0;
}

void ShopItemButton::Purchase() {
    if (!GameManager::instanceExists() || !m_Item) {
        ShowError("Unable to purchace this item");
        return;
    }
    GameManager& game = *GameManager::instance();
    if (game.GetGoldScore() < m_Item->price) {
        ShowError("You need more gold to get this item");
        return;
    }
    // Only the id and the quantity are filled in; records are matched by id.
    ShopItem record;
    record.id = m_Item->id;
    record.purchasedQty = 1;
    // This is a copy, so the stored list changes only through SaveShopItems.
    std::optional<std::vector<ShopItem>> bought = game.GetShopItems();
    if (!bought) {
        bought.emplace(1, record);
    } else {
        auto it = std::find_if(bought->begin(), bought->end(),
                               [&](const ShopItem& r) { return r.id == record.id; });
        // A first purchase appends the record. Later ones add 1, except that a count at the 32-bit
        // maximum stays there instead of overflowing.
        if (it == bought->end())
            bought->push_back(record);
        else if (it->purchasedQty < std::numeric_limits<std::int32_t>::max())
            ++it->purchasedQty;
    }
    game.SaveShopItems(std::move(bought));
    // Raised after saving, so listeners run once the purchase has been handed to GameManager.
    purchaseCompleted.Raise(*this);
}

void ShopItemButton::ShowError(const std::string& message) {
    if (!errorMessage)
        return;
    errorMessage->text = message;
    errorMessage->SetEnabled(true);
    StartRoutine(HideErrorLater());
}

Routine ShopItemButton::HideErrorLater() {
    co_await WaitForSeconds{k_ErrorSeconds};
    if (errorMessage)
        errorMessage->SetEnabled(false);
}

void ShopItemButton::OnSelect() {
    // The call to button() fills m_Button, which is dereferenced below.
    if (m_MouseScroll && button())
        m_MouseScroll->SelectChild(*m_Button);
}

void ShopItemButton::OnDestroy() {
    if (m_Button)
        m_Button->onClick.RemoveAllListeners();
}

} // namespace hf
