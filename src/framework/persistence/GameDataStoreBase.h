#pragma once

#include "framework/ShopItem.h"
#include "framework/persistence/IDataStore.h"

#include <optional>
#include <vector>

namespace hf {

// What every game saves: the three volumes (0..1, kept as the options menu set them),
// the gold and the bought shop items. No shop list until the first purchase.
class GameDataStoreBase : public IDataStore {
public:
    float masterVolume = 1.0f;
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;
    std::int32_t goldScore = 0;
    std::optional<std::vector<ShopItem>> shopItems;

    // The saved members, in the order they are written.
    void Reflect(FieldVisitor& v) {
        v.Field("masterVolume", masterVolume);
        v.Field("sfxVolume", sfxVolume);
        v.Field("musicVolume", musicVolume);
        v.Field("goldScore", goldScore);
        v.Field("shopItems", shopItems);
    }
};

} // namespace hf
