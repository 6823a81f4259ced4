/*
 * Fills one text with a gold amount and, for a finished level, adds that level's gold to the save.
 * The text starts with the saved total; ShowLevelGoldScore then shows only the level's share, not
 * the new total. Each call adds the share again, so make it once per level end.
 */
#include "game/ui/GoldScorePanel.h"

#include "game/level/LevelManager.h"
#include "game/persistence/GameManager.h"

#include <limits>

namespace hf {

std::int32_t GoldScorePanel::SaturatingAdd(std::int32_t a, std::int32_t b) {
    // In 64 bits the sum of two 32-bit values can't overflow, so 2147483647 + 1 is seen as too
    // large and held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

void GoldScorePanel::SetText(std::int32_t value) {
    if (goldScoreText)
        goldScoreText->text = std::to_string(value);
}

void GoldScorePanel::UpdateScoreDisplay() {
    if (GameManager::instanceExists())
        SetText(GameManager::instance()->GetGoldScore());
}

void GoldScorePanel::ShowLevelGoldScore() {
    if (!LevelManager::instanceExists())
        return;
    // Money of 130 gives 5 gold; the remainder of 5 is dropped.
    const std::int32_t levelGold = LevelGold(LevelManager::instance()->currency().currentCurrency());
    SetText(levelGold);
    if (GameManager::instanceExists()) {
        GameManager& game = *GameManager::instance();
        game.SaveGoldScore(SaturatingAdd(game.GetGoldScore(), levelGold));
    }
}

} // namespace hf
