#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "framework/Currency.h"
#include "framework/CurrencyChangeInfo.h"
#include "framework/Timer.h"

#include <memory>
#include <string>

namespace hf {

// Passive income: `constantCurrencyAddition` paid `constantCurrencyGainRate` times a
// second into an account, paced by a repeating timer its owner ticks.
class CurrencyGainer {
public:
    CurrencyGainer() = default;
    // Copies carry the authored values only; the account and timer belong to the original.
    CurrencyGainer(const CurrencyGainer& other)
        : constantCurrencyAddition(other.constantCurrencyAddition),
          constantCurrencyGainRate(other.constantCurrencyGainRate) {}
    CurrencyGainer& operator=(const CurrencyGainer&) = delete;

    std::int32_t constantCurrencyAddition = 0;
    float constantCurrencyGainRate = 0.0f;
    Event<CurrencyChangeInfo> currencyChanged;

    Currency* currency() const { return m_Currency; }
    void SetCurrency(Currency* value) { m_Currency = value; }
    const RepeatingTimer* gainTimer() const { return m_GainTimer.get(); }

    void Initialize(Currency& currencyController);
    void Initialize(Currency& currencyController, int gainAddition, float gainRate);
    void UpdateGainRate(float currencyGainRate);
    void Tick(float deltaTime);
    void ConstantGain();

    void Reflect(FieldVisitor& v) {
        v.Field("constantCurrencyAddition", constantCurrencyAddition, {0, 1.0e6});
        v.Field("constantCurrencyGainRate", constantCurrencyGainRate, {0, 1000});
    }

private:
    std::unique_ptr<RepeatingTimer> m_GainTimer;
    Currency* m_Currency = nullptr;
};

} // namespace hf
