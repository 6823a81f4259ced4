/*
 * Checks a currency balance and the gainer that pays into it over time. The balance raises a
 * change event when its amount moves; the gainer adds up tick time and pays a fixed amount once an
 * interval of 1 / rate seconds has passed.
 */
#include "framework/CurrencyGainer.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

TEST(Currency, PurchasesAndChanges) {
    Currency currency(10);
    int changes = 0;
    currency.currencyChanged.Subscribe([&] { ++changes; });
    EXPECT_FALSE(currency.TryPurchase(11));
    EXPECT_TRUE(currency.TryPurchase(0));
    currency.AddCurrency(0);
    // The refused purchase and the two zero amounts leave the balance at 10, so no event is
    // raised, though a purchase of 0 succeeds.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(currency.CanAfford(10));
    EXPECT_TRUE(currency.TryPurchase(10));
    EXPECT_EQ(currency.currentCurrency(), 0);
    currency.AddCurrency(-3); // no sign check
    EXPECT_EQ(currency.currentCurrency(), -3);
    // One event came from the purchase of 10 and one from adding -3.
    EXPECT_EQ(changes, 2);
}

TEST(CurrencyGainer, PaysAtMostOncePerTick) {
    Currency currency(0);
    CurrencyGainer gainer;
    gainer.Initialize(currency, 5, 2);
    std::vector<int> differences;
    gainer.currencyChanged.Subscribe(
        [&](CurrencyChangeInfo info) { differences.push_back(info.difference()); });
    for (int i = 0; i < 4; ++i)
        gainer.Tick(0.25f);
    // A rate of 2 means an interval of 0.5 s, so four ticks of 0.25 s make two payments of 5.
    EXPECT_EQ(currency.currentCurrency(), 10);
    gainer.Tick(1.2f); // one payment, the rest dropped
    EXPECT_EQ(currency.currentCurrency(), 15);
    EXPECT_EQ(differences, (std::vector<int>{5, 5, 5}));
}

TEST(CurrencyGainer, RateChangeKeepsAccumulatedTime) {
    Currency currency(0);
    CurrencyGainer gainer;
    gainer.Initialize(currency, 1, 1);
    gainer.Tick(0.4f);
    gainer.UpdateGainRate(2); // interval 0.5 s, 0.4 s already counted
    // The time adds up to 0.4 + 0.1 = 0.5 s and one payment falls due; a timer reset by the rate
    // change would hold just 0.1 s.
    gainer.Tick(0.1f);
    EXPECT_EQ(currency.currentCurrency(), 1);
}

TEST(CurrencyGainer, ZeroAdditionStillReportsAndNegativeRateFails) {
    Currency currency(3);
    CurrencyGainer gainer;
    gainer.Initialize(currency, 0, 10);
    int reports = 0;
    gainer.currencyChanged.Subscribe([&](CurrencyChangeInfo info) {
        ++reports;
        EXPECT_EQ(info.absoluteDifference(), 0);
    });
    gainer.Tick(0.1f);
    EXPECT_EQ(reports, 1);
    gainer.UpdateGainRate(0);
    gainer.Tick(1000.0f);
    // A rate of 0 stops payments altogether, however long the tick.
    EXPECT_EQ(reports, 1);
    EXPECT_THROW(gainer.UpdateGainRate(-1), ArgumentOutOfRangeError);
    // The new rate is already stored when the call throws.
    EXPECT_EQ(gainer.constantCurrencyGainRate, -1.0f);
}

} // namespace
} // namespace hf
