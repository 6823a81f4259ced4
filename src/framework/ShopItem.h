#pragma once

#include "engine/core/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <string>

namespace hf {

// An item of the shop's catalogue. In the save data a bought item keeps only its id and
// the bought quantity; the two references are never written or followed there.
struct ShopItem {
    std::string id;
    float fireRate = 0.0f;
    Ref<Sprite> image;
    float firePower = 0.0f;
    std::int32_t price = 0;
    std::int32_t purchasedQty = 0;
    Ref<SceneObject> towerPrefab;

    void Reflect(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("fireRate", fireRate);
        v.Field("image", image);
        v.Field("firePower", firePower);
        v.Field("price", price);
        v.Field("purchasedQty", purchasedQty);
        v.Field("towerPrefab", towerPrefab);
    }
};

} // namespace hf
