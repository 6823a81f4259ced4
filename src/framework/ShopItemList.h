#pragma once

#include "engine/assets/Asset.h"
#include "framework/KeyedList.h"
#include "framework/ShopItem.h"

namespace hf {

// The shop's catalogue in display order (designer data), read-only at run time.
class ShopItemList : public Asset, public KeyedList<ShopItem> {
public:
    ShopItemList() : KeyedList(m_ShopItems) {}

    void Reflect(FieldVisitor& v) override { v.Field("shopItems", m_ShopItems); }
    void OnLoaded() override { RebuildDictionary(path()); }

private:
    std::vector<ShopItem> m_ShopItems;
};

} // namespace hf
