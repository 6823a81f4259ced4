/*
 * Declares the shop page that creates its item buttons at start, plays camera animations when
 * shown or hidden, and refreshes the gold panel after a purchase.
 */
#pragma once

#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ShopItemList.h"
#include "framework/menu/MouseScroll.h"
#include "framework/menu/SimpleMainMenuPage.h"
#include "game/ui/GoldScorePanel.h"
#include "shop/ShopItemButton.h"

#include <string>
#include <vector>

namespace hf {

// The shop's item page: one button per catalogue item in a scrolling row.
class ShopMenu : public SimpleMainMenuPage {
public:
    // Instantiated once per item. Start creates no buttons unless this, layout and m_ItemsList are
    // set.
    Ref<ShopItemButton> selectionPrefab;
    Ref<LayoutGroup> layout;
    // Optional; Start moves it to the end of its parent's children.
    Ref<RectTransform> rightBuffer;
    Ref<Button> backButton;
    Ref<MouseScroll> mouseScroll;
    Ref<Animation> cameraAnimator;
    // An empty name means no camera animation on Show; exitCameraAnim works alike for Hide.
    std::string enterCameraAnim;
    std::string exitCameraAnim;
    Ref<GoldScorePanel> goldScorePanel;
    Ref<ShopItemList> m_ItemsList;

    void Reflect(FieldVisitor& v) override;

    void Show() override;
    void Hide() override;

    ShopItemButton& CreateButton(const ShopItem& item);
    // Either neighbour may be null, which clears the link on that side.
    static void SetUpNavigation(Selectable& selectable, Selectable* left, Selectable* right);

    const std::vector<Ref<Button>>& buttons() const { return m_Buttons; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Button_purchaseCompleted(ShopItemButton& sender);
    void LinkNavigation();

    // Filled in step with m_ItemButtons, in the order of the item list.
    std::vector<Ref<Button>> m_Buttons;
    std::vector<Ref<ShopItemButton>> m_ItemButtons;
};

} // namespace hf
