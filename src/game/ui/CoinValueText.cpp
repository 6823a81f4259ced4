/*
 * Shows a pooled "+N" label at the screen point of a world position and starts a routine that
 * hands it back to the pool after the delay. The label stays the pool's property throughout.
 */
#include "game/ui/CoinValueText.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/PoolManager.h"

namespace hf {

void CoinValueText::ShowText(int lootValue, const Vector3& targetPosition) {
    const Camera* camera = Camera::main();
    // Checked before a label is taken, so none is drawn that could not be placed.
    if (!camera || !coinTextPrefab || !PoolManager::instanceExists())
        return;
    const Vector3 screen = camera->WorldToScreenPoint(targetPosition);
    Poolable& label = PoolManager::instance()->GetPoolable(*coinTextPrefab);
    const Transform* frame = label.transform().childCount() > 0 ? label.transform().GetChild(0) : nullptr;
    Transform* mover = frame && frame->childCount() > 0 ? frame->GetChild(0) : nullptr;
    if (mover) {
        if (auto* rect = mover->sceneObject().GetComponent<RectTransform>())
            rect->SetScreenPosition(Vector2(screen.x + 10.0f, screen.y));
        if (mover->childCount() > 0)
            if (auto* text = mover->GetChild(0)->sceneObject().GetComponent<Text>())
                text->text = std::string(1, '+').append(std::to_string(lootValue));
    }
    // Started even if the template lacks the expected children, so the label still goes back.
    StartRoutine(ReturnAfterDelay(Ref<Poolable>(label)));
}

// The Ref is taken by value because the routine outlives the call; after the wait, label or pool
// may be gone.
Routine CoinValueText::ReturnAfterDelay(Ref<Poolable> label) {
    co_await WaitForSeconds{k_LabelSeconds};
    if (Poolable* shown = label.Get(); shown && PoolManager::instanceExists())
        PoolManager::instance()->ReturnPoolable(*shown);
}

} // namespace hf
