#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/SaveFixtures.h"

namespace {

struct WithCase {
    const char* name;
    engine::JsonObject changes;
    std::string expected;
};

void PrintTo(const WithCase& c, std::ostream* os) { *os << c.name; }

class SaveFixturesWith : public ::testing::TestWithParam<WithCase> {};

// The tests hand the game these texts: a member changed keeps its place, so a file differs from its
// fixture only where the test says.
TEST_P(SaveFixturesWith, SetsMembersInPlaceAddsNewOnesLastAndLeavesNullOnesOut) {
    EXPECT_EQ(SaveFixtures::With("soul/new.json", GetParam().changes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFixturesWith,
    ::testing::Values(WithCase{"Nothing", engine::JsonObject::object(), SaveFixtures::Text("soul/new.json")},
                      WithCase{"InPlace", {{"Soul2", 3}}, R"({"Soul1":0,"Soul1_":0,"Soul2":3,"Soul2_":0,"Soul3":0,"Soul3_":0})"},
                      WithCase{"NewLast", {{"Extra", "文"}}, R"({"Soul1":0,"Soul1_":0,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0,"Extra":"文"})"},
                      WithCase{"NullLeftOut", {{"Soul1_", nullptr}}, R"({"Soul1":0,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFixtures, AMissingFixtureIsNamed) {
    try {
        SaveFixtures::Text("player/none.json");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), std::string("no save fixture ") + VORN_TEST_FIXTURES_DIR + "/saves/player/none.json");
    }
}

}  // namespace
