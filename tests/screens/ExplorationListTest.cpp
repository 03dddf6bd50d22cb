/*
 * Builds the exploration list from small made-up content and checks it from outside. A button is
 * looked up by id for each template, its words are compared with the content, and the buttons
 * found are kept for the geometry checks that follow. Those compare screen rectangles with the
 * given area and with each other. The closing click goes through the callback handed to Build,
 * which writes into a vector the test owns.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/GameContent.h"
#include "engine/Button.h"
#include "screens/ExplorationList.h"

namespace {

// Sets of 4, 2, 2, 5 and 0 templates: a full row, two sets sharing one, a set that wraps, an empty set.
GameContent Content() {
    GameContent content;
    const std::vector<int> sizes{4, 2, 2, 5, 0};
    for (int id = 0; id < static_cast<int>(sizes.size()); ++id) {
        EnemySet set{id, "地區" + std::to_string(id), {}};
        for (int t = 0; t < sizes[static_cast<std::size_t>(id)]; ++t) {
            EnemyCreate enemy;
            enemy.enemyName = "敵" + std::to_string(t);
            // Difficulty counts from one, while the index in a button's id counts from zero:
            // "battle/explore-3-4" reads 難度5.
            enemy.HardId = t + 1;
            set.templates.push_back(enemy);
        }
        content.enemySets.push_back(std::move(set));
    }
    return content;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: x 0 to 10 and
// x 10 to 20 pass.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ExplorationList, EveryTemplateGetsOneButtonInsideTheAreaAndNoneOverlap) {
    const GameContent content = Content();
    engine::Control root("screen", {0, 0, 720, 1280});
    const engine::Rect area{10, 8, 700, 484};
    std::vector<std::pair<int, int>> started;
    engine::Control& list =
        ExplorationList::Build(root, area, content, [&](int set, int index) { started.emplace_back(set, index); });

    std::vector<engine::Button*> buttons;
    for (const EnemySet& set : content.enemySets)
        for (std::size_t t = 0; t < set.templates.size(); ++t) {
            const std::string id = "battle/explore-" + std::to_string(set.id) + "-" + std::to_string(t);
            auto* button = list.FindAs<engine::Button>(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_NE(button->Text().find(set.name + " 難度" + std::to_string(t + 1)), std::string::npos);
            EXPECT_NE(button->Text().find(set.templates[t].enemyName), std::string::npos);
            buttons.push_back(button);
        }
    // Set 3 has five templates, so its last index is 4 and index 5 must find nothing.
    EXPECT_EQ(list.FindAs<engine::Button>("battle/explore-3-5"), nullptr);

    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect r = buttons[i]->ScreenRect();
        EXPECT_GE(r.x, area.x);
        EXPECT_GE(r.y, area.y);
        EXPECT_LE(r.x + r.w, area.x + area.w);
        EXPECT_LE(r.y + r.h, area.y + area.h);
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(r, buttons[j]->ScreenRect())) << buttons[i]->Id() << " / " << buttons[j]->Id();
    }
    // The two small sets share the second row.
    EXPECT_EQ(list.Find("battle/explore-1-0")->Frame().y, list.Find("battle/explore-2-1")->Frame().y);

    // The whole vector is compared, so a second call, or a click reported for another button,
    // fails as well.
    list.FindAs<engine::Button>("battle/explore-3-4")->Click();
    EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{3, 4}}));
}

}  // namespace
