/*
 * Keeps a balance and raises currencyChanged after each nonzero change, so handlers read the new
 * amount.
 */
#include "framework/Currency.h"

namespace hf {

Currency::Currency(int startingCurrency) {
    ChangeCurrency(startingCurrency);
}

void Currency::ChangeCurrency(int increment) {
    if (increment == 0)
        return;
    m_CurrentCurrency += increment;
    currencyChanged.Raise();
}

bool Currency::TryPurchase(int cost) {
    // A cost equal to the balance is affordable and leaves 0.
    if (m_CurrentCurrency < cost)
        return false;
    if (cost != 0) {
        m_CurrentCurrency -= cost;
        currencyChanged.Raise();
    }
    return true;
}

} // namespace hf
