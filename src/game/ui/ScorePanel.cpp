/*
 * Gives the first images the achieved sprite; a later, lower score takes none back.
 */
#include "game/ui/ScorePanel.h"

#include <algorithm>

namespace hf {

void ScorePanel::SetStars(int score) {
    // A negative score cast to size_t would become huge and fill every image.
    if (score <= 0)
        return;
    const size_t filled = std::min(static_cast<size_t>(score), starImages.size());
    for (size_t i = 0; i < filled; ++i)
        if (Image* image = starImages[i].Get())
            image->sprite = achievedStarSprite;
}

} // namespace hf
