#pragma once

#include "engine/core/Reflection.h"

#include <string>

namespace hf {

// One level of the game: the key of its saved progress, what the menus show, and its scene.
struct LevelItem {
    std::string id;
    std::string name;
    std::string description;
    std::string sceneName;

    void Reflect(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("description", description);
        v.Field("sceneName", sceneName);
    }
};

} // namespace hf
