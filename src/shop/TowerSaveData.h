#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>
#include <string>

namespace hf {

// The bought upgrades of one tower kind at one of its levels. A value of 0 means not
// upgraded: the tower keeps its own.
struct TowerSaveData {
    std::string towerName;
    float fireRate = 0.0f;
    float damage = 0.0f;
    float destroyTime = 0.0f;
    std::int32_t towerLevel = 0;
    float health = 0.0f;

    void Reflect(FieldVisitor& v) {
        v.Field("towerName", towerName);
        v.Field("fireRate", fireRate);
        v.Field("damage", damage);
        v.Field("destroyTime", destroyTime);
        v.Field("towerLevel", towerLevel);
        v.Field("health", health);
    }
};

} // namespace hf
