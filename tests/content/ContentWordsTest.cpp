#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "screens/HelpTopics.h"
#include "support/ShippedContent.h"

namespace {

// Every text a player reads outside the code's own labels: the content files, the story chapters
// and the help topics, each with where it comes from.
std::vector<std::pair<std::string, std::string>> PlayerTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    const std::filesystem::path root(VORN_SOURCE_CONTENT_DIR);
    for (const auto& folder : {root, root / "story"})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            texts.emplace_back(entry.path().lexically_relative(root).string(), text.str());
        }
    for (const HelpTopic& topic : HelpTopics::All())
        texts.emplace_back("help topic " + std::string(topic.key), std::string(topic.title) + std::string(topic.body));
    return texts;
}

struct WordCase {
    const char* name;
    const char* word;   // what no text may say
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class ContentWords : public testing::TestWithParam<WordCase> {};

// One term each, the one the screens use: 修煉 for training, 瑪娜 for the currency (魔力 is MP),
// 耐力 and 幸運 for the attributes, 欄位 for a soul's slots; and no line that tells the story wrong.
TEST_P(ContentWords, NoTextSays) {
    for (const auto& [where, text] : PlayerTexts())
        EXPECT_EQ(text.find(GetParam().word), std::string::npos) << where << " says " << GetParam().word;
}

INSTANTIATE_TEST_SUITE_P(
    Content, ContentWords,
    testing::Values(WordCase{"TrainingAsAnotherWord", "修行"}, WordCase{"TrainingMisspelt", "修練"},
                    WordCase{"StaminaAsAnotherWord", "體力"}, WordCase{"LuckAsAnotherWord", "運氣"},
                    WordCase{"SoulSlotAsAnotherWord", "魂槽"}, WordCase{"CurrencyCalledMagicPower", "收集魔力"},
                    // Time goes back to early January; it never stands still at early April.
                    WordCase{"TimeStandingStillInApril", "停滯在四月初"},
                    // The player comes from outside the cage and the townsfolk see them.
                    WordCase{"NobodySeesWhatComesFromOutside", "鳥籠外面的東西，這裡的人都看不見"}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// The home screen's first tips say once that a long press explains a control.
TEST(ContentWords, TheHomeTipsTellOfTheLongPress) {
    auto tips = ShippedContent().Story("home.json");
    ASSERT_NE(tips, nullptr);
    int mentions = 0;
    for (const auto& step : tips->Find("001")->steps) mentions += step.text.find("按住") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

}  // namespace
