#pragma once

#include "engine/ui/Text.h"

namespace hf {

class Currency;
class LevelManager;

// Shows the level's money.
class CurrencyUI : public Component {
public:
    Ref<Text> display;
    // Kept for designers; the amount is shown without it.
    std::string currencySymbol = "$";

    void Reflect(FieldVisitor& v) override {
        v.Field("display", display);
        v.Field("currencySymbol", currencySymbol);
    }

    void UpdateDisplay();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The currency lives in the level manager, held here to know whether it still exists.
    Ref<LevelManager> m_LevelManager;
    Currency* m_Currency = nullptr;
};

} // namespace hf
