#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>
#include <string>

namespace hf {

// The best star count reached in one level.
struct LevelSaveData {
    std::string id;
    std::int32_t numberOfStars = 0;

    LevelSaveData() = default;
    LevelSaveData(std::string levelId, std::int32_t numberOfStarsEarned)
        : id(std::move(levelId)), numberOfStars(numberOfStarsEarned) {}

    void Reflect(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("numberOfStars", numberOfStars);
    }
};

} // namespace hf
