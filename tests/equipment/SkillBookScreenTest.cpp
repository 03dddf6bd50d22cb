#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/MagicMaterial.h"
#include "engine/Button.h"
#include "engine/FontLocator.h"
#include "engine/Label.h"
#include "engine/ScrollBar.h"
#include "engine/TextRenderer.h"
#include "equipment/BookScreen.h"
#include "equipment/Magic_adapter.h"
#include "equipment/Skill_Seperatebutton.h"
#include "screens/PanelChecks.h"

namespace {

using PanelChecks::Inside;
using PanelChecks::Overlap;

const engine::Rect kScreen{0, 0, 720, 1280};

// A finger on the screen: pressed at one point, moved in steps, let go.
void Swipe(BookScreen& s, engine::Point from, engine::Point to) {
    // The last step has f = 1, so the pointer is already at the end point before it is released. A
    // drag of 300 arrives as ten moves of 30, not as one jump.
    s.pointer.Press(from);
    for (int i = 1; i <= 10; ++i) {
        const float f = static_cast<float>(i) / 10;
        s.pointer.Move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    s.pointer.Release(to);
}

// Goes by position, unlike BookScreen::Tap, which taps a control wherever it is scrolled. It
// therefore reaches an entry only if that entry is really under the finger.
void TouchAt(BookScreen& s, engine::Point at) {
    s.pointer.Press(at);
    s.pointer.Release(at);
}

// An inventory owning these keys and every passive, so that the list's last place holds skill 1146.
std::map<std::string, long long> WithEveryPassive(std::map<std::string, long long> owned) {
    for (int id = 1100; id <= 1146; ++id) owned["M" + std::to_string(id)] = 1;
    return owned;
}

// The content's offset within the list: 0 at the top, and negative once the list is scrolled down.
float ListTop(BookScreen& s) { return s.Find("book/list_content").Frame().y; }
// True only when the whole entry is inside the view; a row cut off at the edge does not count.
bool InView(BookScreen& s, int magicId) {
    return Inside(s.Entry(magicId).ScreenRect(), s.Find("book/list").ScreenRect());
}

TEST(SkillBookList, AFingerDragsTheListAndItsBarFollows) {
    BookScreen s(WithEveryPassive({{"M1000", 1}, {"M1003", 1}}));
    Magic_adapter& book = s.Open();
    auto& bar = dynamic_cast<engine::ScrollBar&>(s.Find("book/scroll"));
    ASSERT_FLOAT_EQ(bar.Value(), 1) << "at the top";
    EXPECT_LT(bar.Size(), 0.2f) << "the list is several views long";
    ASSERT_TRUE(InView(s, 1003));
    ASSERT_FALSE(InView(s, 1146));

    // Started on an entry: the list moves and the entry is not picked.
    const engine::Point onEntry = s.Entry(1003).ScreenRect().Center();
    Swipe(s, onEntry, {onEntry.x, onEntry.y - 300});
    EXPECT_FLOAT_EQ(ListTop(s), -300);
    EXPECT_LT(bar.Value(), 1);
    EXPECT_EQ(book.OnlistMagic, nullptr);

    // Far past the end it stops at the last row, with the bar at its bottom.
    for (int i = 0; i < 20; ++i) Swipe(s, {360, 1200}, {360, 700});
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    EXPECT_TRUE(InView(s, 1146));
    TouchAt(s, s.Entry(1146).ScreenRect().Center());
    EXPECT_EQ(book.OnlistMagic, s.Skill(1146)) << "a plain tap on a shown entry picks it";

    // And back over the top edge.
    for (int i = 0; i < 20; ++i) Swipe(s, {360, 700}, {360, 1200});
    EXPECT_FLOAT_EQ(ListTop(s), 0);
    EXPECT_FLOAT_EQ(bar.Value(), 1);
}

TEST(SkillBookList, TheScrollBarMovesTheList) {
    BookScreen s(WithEveryPassive({{"M1000", 1}}));
    s.Open();
    auto& bar = dynamic_cast<engine::ScrollBar&>(s.Find("book/scroll"));
    const engine::Rect track = bar.ScreenRect();
    Swipe(s, {track.x + track.w / 2, track.y + 10}, {track.x + track.w / 2, track.y + track.h});
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    EXPECT_TRUE(InView(s, 1146));
    const float bottom = ListTop(s);
    Swipe(s, {track.x + track.w / 2, track.y + track.h - 1}, {track.x + track.w / 2, track.y + track.h / 2});
    EXPECT_NEAR(ListTop(s), bottom / 2, 1) << "half way up the bar is half way up the list";
}

TEST(SkillBookList, EntriesKeepListOrderInTwoColumnsUnderTheirHeadings) {
    BookScreen s;
    s.Open();
    const float active = s.Find("book/heading-active").Frame().y;
    const float passive = s.Find("book/heading-passive").Frame().y;
    engine::Rect previous{};
    for (int n = 0; n < Magic_adapter::kEntries; ++n) {
        const engine::Rect r = s.Entry(Magic_adapter::EntrySkillId(n)).Frame();
        EXPECT_TRUE(Inside(r, {0, 0, s.Find("book/list_content").Frame().w, s.Find("book/list_content").Frame().h})) << n;
        EXPECT_GT(r.y, n < Magic_adapter::kActiveEntries ? active : passive) << n;
        // The first passive is not compared with the last active by row and column. Its heading
        // has to lie below that entry instead, and the entry below its heading, so a half-filled
        // last row of actives is not continued.
        if (n == Magic_adapter::kActiveEntries) {
            EXPECT_GT(passive, previous.y + previous.h) << "the passives start anew";
        } else if (n > 0) {
            // Reading order: either a lower row, or the same row and further to the right.
            EXPECT_TRUE(r.y > previous.y || (r.y == previous.y && r.x > previous.x)) << n;
        }
        if (n > 0) {
            EXPECT_FALSE(Overlap(r, previous)) << n;
        }
        previous = r;
    }
    EXPECT_FALSE(Overlap(s.Entry(1146).ScreenRect(), s.Find("book/scroll").ScreenRect()));
}

// Every skill name, description and equip caption, at the longest, fits where it is drawn.
TEST(SkillBookLayout, EverySkillsTextsFitTheirLabels) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    std::map<std::string, long long> all{{"M1000", 1}};
    for (int n = 0; n < Magic_adapter::kEntries; ++n) all["M" + std::to_string(Magic_adapter::EntrySkillId(n))] = 1;
    BookScreen s(all);
    Magic_adapter& book = s.Open();
    engine::TextRenderer renderer(s.t.log);
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        for (const char* id : {"book/home", "book/title", "book/hint", "status/bluemana", "status/redmana"})
            PanelChecks::ExpectFits(renderer, id == std::string("book/home") ? s.Button(id).Caption()
                                                                           : dynamic_cast<engine::Label&>(s.Find(id)),
                                    scale);
        PanelChecks::ExpectFits(renderer, dynamic_cast<engine::Label&>(s.Find("book/picked_name")), scale);
        for (int n = 0; n < Magic_adapter::kEntries; ++n) {
            const int id = Magic_adapter::EntrySkillId(n);
            const std::string entry = "book/entry-" + std::to_string(id);
            PanelChecks::ExpectFits(renderer, s.Entry(id).Caption(), scale);
            for (const char* part : {"_class", "_equipped", "_new"})
                PanelChecks::ExpectFits(renderer, dynamic_cast<engine::Label&>(s.Find(entry + part)), scale);
            book.SetDes(*s.Skill(id));
            for (const char* id : {"book/description", "book/picked_name", "book/figures"})
                PanelChecks::ExpectFits(renderer, dynamic_cast<engine::Label&>(s.Find(id)), scale);
            PanelChecks::ExpectFits(renderer, s.Button("book/equip").Caption(), scale);
            book.SetEquitSlot(n % 3);
            book.EquitSkill();
            PanelChecks::ExpectFits(renderer, dynamic_cast<engine::Label&>(s.Find(
                                                  "book/slot-" + std::to_string(n % 3 + 1) + "_name")),
                                    scale);
        }
    }
}

TEST(SkillBookLayout, TheCardsLieOnTheScreenApartFromEachOther) {
    BookScreen s;
    s.Open();
    const std::vector<std::string> parts{"book/home",   "status/bluemana_chip", "status/redmana_chip", "book/title",
                                         "book/slots",  "book/picked",        "book/list"};
    // The inner loop starts at i + 1, so each pair of cards is compared once and no card with
    // itself.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(s.Find(parts[i]).ScreenRect(), kScreen)) << parts[i];
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(s.Find(parts[i]).ScreenRect(), s.Find(parts[j]).ScreenRect()))
                << parts[i] << " and " << parts[j];
    }
    for (const char* id : {"book/equip", "book/unequip", "book/description", "book/picked_name"})
        EXPECT_TRUE(Inside(s.Find(id).ScreenRect(), s.Find("book/picked").ScreenRect())) << id;
    // The unequip control is hidden in a newly opened book, but its rectangle is still checked,
    // since both controls can be on screen once a filled slot is tapped.
    EXPECT_FALSE(Overlap(s.Find("book/equip").ScreenRect(), s.Find("book/unequip").ScreenRect()));
    EXPECT_FALSE(Overlap(s.Find("book/description").ScreenRect(), s.Find("book/equip").ScreenRect()));
    EXPECT_EQ(s.TextOf("status/bluemana"), "500");
    EXPECT_EQ(s.TextOf("status/redmana"), "0");
}

// The order of the list: per group the owned skills first, then the ones still to find, each in id order.
TEST(SkillBookOrder, OwnedSkillsComeFirstInEachGroup) {
    const auto order = Magic_adapter::DisplayOrder([](int id) { return id == 1042 || id == 1009 || id == 1146; });
    std::vector<int> ids;
    for (int n : order) ids.push_back(Magic_adapter::EntrySkillId(n));
    ASSERT_EQ(ids.size(), 102u);
    EXPECT_EQ((std::vector<int>(ids.begin(), ids.begin() + 4)), (std::vector<int>{1009, 1042, 1003, 1004}));
    EXPECT_EQ(ids[54], 1057) << "the last active";
    EXPECT_EQ((std::vector<int>(ids.begin() + 55, ids.begin() + 57)), (std::vector<int>{1146, 1100}));
    EXPECT_EQ(ids.back(), 1145);
    EXPECT_TRUE(std::is_permutation(ids.begin(), ids.end(), std::vector<int>([] {
                                        std::vector<int> all;
                                        for (int n = 0; n < Magic_adapter::kEntries; ++n)
                                            all.push_back(Magic_adapter::EntrySkillId(n));
                                        return all;
                                    }()).begin()));
}

// After a draw: the book opens with its new skills marked, the newest in view and picked, owned skills
// on top and the rest shown as "？"; once seen they are new no more, in memory and in the file.
TEST(SkillBookNewSkills, TheBookOpensAtTheNewestMarkedAndThenTheyAreSeen) {
    const std::string plain = RecordTexts::Inventory({{"M1000", 1}, {"M1003", 1}, {"M1120", 1}, {"M1145", 1}});
    BookScreen s(plain.substr(0, plain.size() - 1) + R"(,"NewSkills":"1120,1145"})");
    Magic_adapter& book = s.Open();

    for (auto [id, marked] : {std::pair{1003, false}, {1120, true}, {1145, true}})
        EXPECT_EQ(s.Find("book/entry-" + std::to_string(id) + "_new").Visible(), marked) << id;
    EXPECT_EQ(book.OnlistMagic, s.Skill(1145)) << "the newest is picked";
    EXPECT_TRUE(InView(s, 1145));
    EXPECT_EQ(s.TextOf("book/figures"), "不消耗MP ／ 裝備即生效");
    EXPECT_LT(s.Entry(1120).Frame().y, s.Entry(1100).Frame().y) << "owned passives before the rest";
    EXPECT_EQ(s.Entry(1100).Text(), Skill_Seperatebutton::kUnknown);
    EXPECT_TRUE(s.mtr->newSkills.empty());
    EXPECT_EQ(s.t.ReadFile(Player_materials::kFileName), plain) << "seen, and saved so";

    // Equipped, a new skill shows as equipped instead.
    s.Tap("book/equip");
    EXPECT_FALSE(s.Find("book/entry-1145_new").Visible());
    EXPECT_TRUE(s.Find("book/entry-1145_equipped").Visible());

    // The next visit marks nothing and opens at the top with nothing picked.
    Magic_adapter& next = s.Open();
    EXPECT_FALSE(s.Find("book/entry-1120_new").Visible());
    EXPECT_EQ(next.OnlistMagic, nullptr);
    EXPECT_FLOAT_EQ(ListTop(s), 0);
}

// An active skill's cost and power show with its description.
TEST(SkillBookNewSkills, APickedActiveSkillShowsItsCostAndPower) {
    BookScreen s({{"M1000", 1}, {"M1009", 1}});
    s.Open();
    s.TapEntry(1009);
    EXPECT_EQ(s.TextOf("book/figures"), "MP 4＋上限2% ／ 威力 26");
    EXPECT_EQ(s.TextOf("book/description"), s.Skill(1009)->Description);
}

}  // namespace
