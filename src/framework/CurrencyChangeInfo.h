/*
 * Keeps the balance before and after a payment and derives the change from the two.
 */
#pragma once

#include <cstdlib>

namespace hf {

// One payment into an account.
class CurrencyChangeInfo {
public:
    CurrencyChangeInfo(int previous, int current) : m_Previous(previous), m_Current(current) {}

    int previousCurrency() const { return m_Previous; }
    int currentCurrency() const { return m_Current; }
    int difference() const { return m_Current - m_Previous; }
    // Drops the sign: going from 100 to 70 gives a difference of -30 and 30 here.
    int absoluteDifference() const { return std::abs(difference()); }

private:
    int m_Previous;
    int m_Current;
};

} // namespace hf
