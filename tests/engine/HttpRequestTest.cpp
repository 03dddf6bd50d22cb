#include <gtest/gtest.h>

#include "engine/HttpRequest.h"

namespace {

struct BodyCase {
    const char* name;
    engine::HttpRequest::Fields fields;
    std::string body;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class FormBody : public testing::TestWithParam<BodyCase> {};

// What a web form service reads back: each name and value percent-encoded byte for byte, in order.
TEST_P(FormBody, EncodesEveryByteButTheUnreservedOnes) {
    engine::HttpRequest request{engine::HttpRequest::Method::PostForm, "https://example.com/form", GetParam().fields};
    EXPECT_EQ(request.FormBody(), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Http, FormBody,
    testing::Values(BodyCase{"NoFields", {}, ""},
                    BodyCase{"Unreserved", {{"entry.1", "Az09-._~"}}, "entry.1=Az09-._~"},
                    BodyCase{"SpaceAndReserved", {{"m", "a b&c=d+e/f?"}}, "m=a%20b%26c%3Dd%2Be%2Ff%3F"},
                    BodyCase{"Utf8", {{"name", "艾琳"}}, "name=%E8%89%BE%E7%90%B3"},
                    BodyCase{"LineBreakAndPercent", {{"m", "1\n100%"}}, "m=1%0A100%25"},
                    BodyCase{"InOrder", {{"b", "2"}, {"a", "1"}, {"b", ""}}, "b=2&a=1&b="}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

}  // namespace
