#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AdvertPayouts.h"
#include "support/TestEngine.h"

namespace {

TEST(AdvertPayouts, PaysAKindByItsLatestRegistrationAndNothingForAnother) {
    TestEngine t;
    AdvertPayouts& payouts = AdvertPayouts::Summon(t.engine);
    std::vector<std::string> paid;
    payouts.Set(5, [&paid](engine::Engine&) { paid.emplace_back("first"); });
    payouts.Set(5, [&paid](engine::Engine&) { paid.emplace_back("second"); });

    EXPECT_TRUE(payouts.Pay(5, t.engine));
    EXPECT_FALSE(payouts.Pay(6, t.engine));
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
    EXPECT_EQ(&AdvertPayouts::Summon(t.engine), &payouts) << "the run keeps one table";
    EXPECT_EQ(payouts.ResultOfferKind(t.engine), 0) << "with no run registered, the result offer pays state 0";
}

}  // namespace
