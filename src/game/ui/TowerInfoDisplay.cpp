/*
 * Copies the figures of one tower level into text boxes. Both forms of Show end in the one that
 * takes an index, which checks the index and the level's data before it writes anything. Name,
 * size and current health come from the tower, while description and maximum health come from the
 * chosen level.
 */
#include "game/ui/TowerInfoDisplay.h"

#include "game/towers/Tower.h"
#include "game/ui/NumberText.h"

namespace hf {

void TowerInfoDisplay::Reflect(FieldVisitor& v) {
    v.Field("towerName", towerName);
    v.Field("description", description);
    v.Field("dps", dps);
    v.Field("level", level);
    v.Field("health", health);
    v.Field("dimensions", dimensions);
    v.Field("upgradeCost", upgradeCost);
    v.Field("sellPrice", sellPrice);
}

void TowerInfoDisplay::DisplayText(Text* box, const std::string& text) {
    if (box)
        box->text = text;
}

void TowerInfoDisplay::Show(const Tower& tower) {
    Show(tower, tower.currentLevel());
}

void TowerInfoDisplay::Show(const Tower& tower, int levelOfTower) {
    const int count = static_cast<int>(tower.levels.size());
    if (levelOfTower < 0 || levelOfTower >= count)
        return;
    const TowerLevel* shown = tower.levels[static_cast<size_t>(levelOfTower)].Get();
    if (!shown || !shown->levelData)
        return;
    DisplayText(towerName.Get(), tower.towerName);
    DisplayText(description.Get(), shown->description());
    // The damage per second comes with the tower abilities' rates; until then the box keeps its text.
    DisplayText(health.Get(), GeneralNumber(tower.configuration.currentHealth()) + "/" +
                                  std::to_string(shown->maxHealth()));
    // Levels count from 0 in the code and from 1 on screen, so index 0 reads as 1.
    DisplayText(level.Get(), std::to_string(levelOfTower + 1));
    DisplayText(dimensions.Get(),
                std::to_string(tower.dimensions.x) + ", " + std::to_string(tower.dimensions.y));
    // With 3 levels, index 1 shows the cost of index 2; index 2 has no next level, and the box
    // keeps its text.
    if (levelOfTower + 1 < count)
        if (const TowerLevel* next = tower.levels[static_cast<size_t>(levelOfTower + 1)].Get();
            next && next->levelData)
            DisplayText(upgradeCost.Get(), std::to_string(next->cost()));
    DisplayText(sellPrice.Get(), std::to_string(tower.GetSellLevel(levelOfTower)));
}

} // namespace hf
