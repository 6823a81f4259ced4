#pragma once

#include "framework/DamageableBehaviour.h"

namespace hf {

// Pays `lootDropped` into the level's currency when its object is killed by an opponent.
class LootDrop : public Component {
public:
    std::int32_t lootDropped = 1;

    void Reflect(FieldVisitor& v) override { v.Field("lootDropped", lootDropped, {0, 1.0e6}); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDeath(HealthChangeInfo info);

    Ref<DamageableBehaviour> m_DamageableBehaviour;
};

} // namespace hf
