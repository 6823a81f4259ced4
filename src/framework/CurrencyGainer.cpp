/*
 * Pays a fixed amount into an account at a steady rate. Initialize binds the account and passes
 * the rate to UpdateGainRate, which turns it into a timer interval. Tick advances that timer,
 * whose callback ConstantGain makes the payment and raises the event. Until a rate has been set
 * there is no timer, and Tick does nothing.
 */
#include "framework/CurrencyGainer.h"

#include "engine/core/Errors.h"

#include <charconv>
#include <iterator>
#include <limits>

namespace hf {

std::string CurrencyGainer::Validate(const std::string& gainerField) const {
    if (constantCurrencyGainRate >= 0.0f)
        return {}; // a NaN rate fails too
    char text[32];
    char* end = std::to_chars(std::begin(text), std::end(text), constantCurrencyGainRate).ptr;
    return "field '" + gainerField +
           ".constantCurrencyGainRate': a rate of payments must not be negative, found " +
           std::string(std::begin(text), end);
}

void CurrencyGainer::Initialize(Currency& currencyController) {
    m_Currency = &currencyController;
    UpdateGainRate(constantCurrencyGainRate);
}

void CurrencyGainer::Initialize(Currency& currencyController, int gainAddition, float gainRate) {
    constantCurrencyAddition = gainAddition;
    constantCurrencyGainRate = gainRate;
    m_Currency = &currencyController;
    UpdateGainRate(gainRate);
}

void CurrencyGainer::UpdateGainRate(float currencyGainRate) {
    constantCurrencyGainRate = currencyGainRate;
    if (currencyGainRate < 0.0f)
        throw ArgumentOutOfRangeError("currencyGainRate");
    // A rate of 0 gives an infinite interval: no payments.
    const float interval =
        currencyGainRate > 0.0f ? 1.0f / currencyGainRate : std::numeric_limits<float>::infinity();
    // A rate of 4 gives an interval of 0.25. A later rate retimes the existing timer, so the
    // callback is bound once.
    if (m_GainTimer)
        m_GainTimer->SetTime(interval);
    else
        m_GainTimer = std::make_unique<RepeatingTimer>(interval, [this] { ConstantGain(); });
}

void CurrencyGainer::Tick(float deltaTime) {
    if (m_GainTimer)
        m_GainTimer->Tick(deltaTime);
}

void CurrencyGainer::ConstantGain() {
    // SetCurrency may take the account away while the timer runs; the payment is then skipped
    // without an event.
    if (!m_Currency)
        return;
    // Read first, because the payment overwrites the balance that the event reports as the old
    // one.
    const int previous = m_Currency->currentCurrency();
    m_Currency->AddCurrency(constantCurrencyAddition);
    currencyChanged.Raise(CurrencyChangeInfo(previous, m_Currency->currentCurrency()));
}

} // namespace hf
