#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace hf {

// Shows the player's saved gold; on the end-of-level screen it also turns the level's
// money into gold and adds it to the save.
class GoldScorePanel : public Component {
public:
    // Level money per gold piece.
    static constexpr std::int32_t k_CurrencyPerGold = 25;

    Ref<Text> goldScoreText;

    void Reflect(FieldVisitor& v) override { v.Field("goldScoreText", goldScoreText); }

    void UpdateScoreDisplay();
    // Shows the gold earned in the level (its money ÷ 25, truncated) and adds it to the
    // saved gold, which saturates instead of wrapping.
    void ShowLevelGoldScore();

    static std::int32_t LevelGold(std::int32_t currency) { return currency / k_CurrencyPerGold; }
    // a + b held within the 32-bit range.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

protected:
    void Start() override { UpdateScoreDisplay(); }

private:
    void SetText(std::int32_t value);
};

} // namespace hf
