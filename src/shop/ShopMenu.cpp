/*
 * Builds a row of item buttons from the catalogue list and links them for left and right
 * navigation. Start creates the buttons first, because placing the right buffer, linking
 * neighbours and rebuilding the layout all depend on the full row. A completed purchase comes back
 * through Button_purchaseCompleted, which refreshes the gold panel. Show and Hide add an optional
 * camera animation to what the base page does.
 */
#include "shop/ShopMenu.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/persistence/GameManager.h"

namespace hf {

void ShopMenu::Reflect(FieldVisitor& v) {
    SimpleMainMenuPage::Reflect(v);
    v.Field("selectionPrefab", selectionPrefab);
    v.Field("layout", layout);
    v.Field("rightBuffer", rightBuffer);
    v.Field("backButton", backButton);
    v.Field("mouseScroll", mouseScroll);
    v.Field("cameraAnimator", cameraAnimator);
    v.Field("enterCameraAnim", enterCameraAnim);
    v.Field("exitCameraAnim", exitCameraAnim);
    v.Field("goldScorePanel", goldScorePanel);
    v.Field("m_ItemsList", m_ItemsList);
}

void ShopMenu::Show() {
    SimpleMainMenuPage::Show();
    if (cameraAnimator && !enterCameraAnim.empty())
        cameraAnimator->Play(enterCameraAnim);
}

void ShopMenu::Hide() {
    SimpleMainMenuPage::Hide();
    if (cameraAnimator && !exitCameraAnim.empty())
        cameraAnimator->Play(exitCameraAnim);
}

// Needs selectionPrefab and layout to be set; Start checks both before calling this.
ShopItemButton& ShopMenu::CreateButton(const ShopItem& item) {
    ShopItemButton& button = Instantiate(*selectionPrefab, &layout->transform());
    button.Initialize(item, mouseScroll.Get());
    return button;
}

void ShopMenu::SetUpNavigation(Selectable& selectable, Selectable* left, Selectable* right) {
    selectable.navigation.selectOnLeft.Reset(left);
    selectable.navigation.selectOnRight.Reset(right);
}

void ShopMenu::Start() {
    // If one of these is missing, the page gets no buttons and subscribes to nothing.
    if (!GameManager::instanceExists() || !layout || !selectionPrefab || !m_ItemsList)
        return;
    for (const ShopItem& item : *m_ItemsList) {
        ShopItemButton& button = CreateButton(item);
        button.transform().SetLocalScale(Vector3(1.0f));
        button.purchaseCompleted.Subscribe(this, &ShopMenu::Button_purchaseCompleted);
        m_ItemButtons.emplace_back(&button);
        m_Buttons.emplace_back(button.button());
    }
    // Moves the buffer behind its siblings now that the buttons exist: among 6 children it takes
    // index 5.
    if (rightBuffer && rightBuffer->transform().parent())
        rightBuffer->transform().SetSiblingIndex(rightBuffer->transform().parent()->childCount() - 1);
    LinkNavigation();
    if (mouseScroll)
        mouseScroll->SetHasRightBuffer(static_cast<bool>(rightBuffer));
    // Rebuilt last, so the layout takes in the new buttons and the buffer's final place.
    if (auto* rect = layout->sceneObject().GetComponent<RectTransform>())
        LayoutGroup::ForceRebuildLayoutImmediate(*rect);
}

void ShopMenu::OnDestroy() {
    // Covers the buttons Start subscribed; an entry that no longer refers to a button is skipped.
    for (const Ref<ShopItemButton>& button : m_ItemButtons)
        if (ShopItemButton* b = button.Get())
            b->purchaseCompleted.Unsubscribe(this, &ShopMenu::Button_purchaseCompleted);
}

void ShopMenu::LinkNavigation() {
    // Any number of items: the first links back, the last has nothing on its right.
    const size_t n = m_Buttons.size();
    // With three buttons, the first gets the back button and the second, the second gets the first
    // and the third, and the third gets the second and null. The back button's own links are not
    // touched.
    for (size_t k = 0; k < n; ++k)
        if (Button* button = m_Buttons[k].Get())
            SetUpNavigation(*button, k == 0 ? backButton.Get() : m_Buttons[k - 1].Get(),
                            k + 1 < n ? m_Buttons[k + 1].Get() : nullptr);
}

void ShopMenu::Button_purchaseCompleted(ShopItemButton&) {
    if (goldScorePanel)
        goldScorePanel->UpdateScoreDisplay();
}

} // namespace hf
