#pragma once

#include "engine/ui/Text.h"

#include <string>

namespace hf {

class Tower;

// Fills the text boxes that describe a tower at one of its levels; boxes left
// unassigned are skipped.
class TowerInfoDisplay : public Component {
public:
    Ref<Text> towerName;
    Ref<Text> description;
    Ref<Text> dps;
    Ref<Text> level;
    Ref<Text> health;
    Ref<Text> dimensions;
    Ref<Text> upgradeCost;
    Ref<Text> sellPrice;

    void Reflect(FieldVisitor& v) override;

    // The tower at its current level.
    void Show(const Tower& tower);
    // Nothing is written for a level the tower does not have.
    void Show(const Tower& tower, int levelOfTower);

    static void DisplayText(Text* box, const std::string& text);
};

} // namespace hf
