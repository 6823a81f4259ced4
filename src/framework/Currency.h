/*
 * Keeps one integer balance that callers can read, test against a cost and change; additions go
 * through ChangeCurrency.
 */
#pragma once

#include "engine/core/Event.h"

namespace hf {

// The level's money, in whole numbers.
class Currency {
public:
    explicit Currency(int startingCurrency);

    Event<> currencyChanged;

    int currentCurrency() const { return m_CurrentCurrency; }
    // Writes without notification.
    void SetCurrentCurrency(int value) { m_CurrentCurrency = value; }

    void ChangeCurrency(int increment);
    void AddCurrency(int increment) { ChangeCurrency(increment); }
    bool TryPurchase(int cost);
    // An exact match is enough: a balance of 50 affords a cost of 50 but not 51.
    bool CanAfford(int cost) const { return m_CurrentCurrency >= cost; }

private:
    int m_CurrentCurrency = 0;
};

} // namespace hf
