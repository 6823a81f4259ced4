#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "framework/Poolable.h"
#include "framework/Singleton.h"

namespace hf {

// Short-lived "+N" labels where enemies dropped loot. The label template's first child's
// first child is moved to the screen point; its first child carries the text. Labels come
// from the scene's pools and go back after half a second of game time.
class CoinValueText : public Singleton<CoinValueText> {
public:
    static constexpr float k_LabelSeconds = 0.5f;

    Ref<Poolable> coinTextPrefab;

    void Reflect(FieldVisitor& v) override { v.Field("coinTextPrefab", coinTextPrefab); }

    void ShowText(int lootValue, const Vector3& targetPosition);

private:
    Routine ReturnAfterDelay(Ref<Poolable> label);
};

} // namespace hf
