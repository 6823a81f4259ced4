/*
 * Walks the list itself, so a scene is found even when repeated ids emptied the lookup.
 */
#include "framework/LevelList.h"

namespace hf {

const LevelItem* LevelList::GetLevelByScene(std::string_view scene) const {
    for (const LevelItem& level : *this)
        if (level.sceneName == scene)
            return &level;
    return nullptr;
}

} // namespace hf
