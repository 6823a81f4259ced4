#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <string>

namespace hf {

// The designer data of one level of one tower kind: texts, prices and health.
class TowerLevelData : public Asset {
public:
    std::string description;
    std::string upgradeDescription;
    // The purchase price at level 0, the upgrade price at later levels.
    std::int32_t cost = 0;
    // Paid back for a tower at this level sold once the waves have started.
    std::int32_t sell = 0;
    std::int32_t maxHealth = 0;
    std::int32_t startingHealth = 0;
    Ref<Sprite> icon;

    void Reflect(FieldVisitor& v) override {
        v.Field("description", description);
        v.Field("upgradeDescription", upgradeDescription);
        v.Field("cost", cost);
        v.Field("sell", sell);
        v.Field("maxHealth", maxHealth);
        v.Field("startingHealth", startingHealth);
        v.Field("icon", icon);
    }
};

} // namespace hf
