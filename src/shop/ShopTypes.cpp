/*
 * Enters the shop's component classes and the methods that scenes refer to by name into the
 * registry shared through TypeRegistry::Get(). The strings are the lookup keys and happen to match
 * the C++ names, but the compiler does not link the two. Renaming a method therefore leaves its
 * key unchanged, while changing a key breaks whatever still uses the old text.
 */
#include "shop/ShopTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "shop/ShopItemButton.h"
#include "shop/ShopMenu.h"
#include "shop/ShopScreenManager.h"

namespace hf {

void RegisterShopTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<ShopScreenManager>("ShopScreenManager");
    types.RegisterComponent<ShopMenu>("ShopMenu");
    types.RegisterComponent<ShopItemButton>("ShopItemButton");
    types.RegisterMethod("UpgradeFireRateButton", &ShopScreenManager::UpgradeFireRateButton);
    types.RegisterMethod("UpgradeDamageButton", &ShopScreenManager::UpgradeDamageButton);
    types.RegisterMethod("UpgradeDestroyTimeButton", &ShopScreenManager::UpgradeDestroyTimeButton);
    types.RegisterMethod("UpgradeHealthButton", &ShopScreenManager::UpgradeHealthButton);
    types.RegisterMethod("OnNextTowerButtonClicked", &ShopScreenManager::OnNextTowerButtonClicked);
    types.RegisterMethod("OnPreviousTowerButtonClicked", &ShopScreenManager::OnPreviousTowerButtonClicked);
    types.RegisterMethod("OnTowerLevelSliderValueChanged",
                         &ShopScreenManager::OnTowerLevelSliderValueChanged);
    types.RegisterMethod("ShowMainMenu", &ShopScreenManager::ShowMainMenu);
    types.RegisterMethod("ButtonClicked", &ShopItemButton::ButtonClicked);
    // The cast picks the overload without parameters, because template deduction cannot choose
    // from an overloaded name.
    types.RegisterMethod("Show", static_cast<void (ShopMenu::*)()>(&ShopMenu::Show));
    types.RegisterMethod("Hide", static_cast<void (ShopMenu::*)()>(&ShopMenu::Hide));
}

} // namespace hf
