#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct GroupCase {
    const char* name;
    std::string written;
    std::string grouped;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class NumberTextGrouped : public testing::TestWithParam<GroupCase> {};

TEST_P(NumberTextGrouped, PutsACommaEveryThreeDigitsOfTheWholePart) {
    EXPECT_EQ(engine::NumberText::Grouped(GetParam().written), GetParam().grouped);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTextGrouped,
    testing::Values(GroupCase{"Zero", "0", "0"}, GroupCase{"ThreeDigitsStayAlone", "999", "999"},
                    GroupCase{"FourDigits", "1000", "1,000"}, GroupCase{"HitPoints", "129405", "129,405"},
                    GroupCase{"Millions", "2550000", "2,550,000"}, GroupCase{"Negative", "-1234", "-1,234"},
                    GroupCase{"NegativeShort", "-123", "-123"}, GroupCase{"DecimalsKept", "12345.25", "12,345.25"},
                    GroupCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(NumberText, GroupsWholeNumbersToTheEndsOfTheirRange) {
    EXPECT_EQ(engine::NumberText::Grouped(std::int64_t{999'999'999}), "999,999,999");
    EXPECT_EQ(engine::NumberText::Grouped(std::numeric_limits<std::int64_t>::max()), "9,223,372,036,854,775,807");
    EXPECT_EQ(engine::NumberText::Grouped(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

}  // namespace
