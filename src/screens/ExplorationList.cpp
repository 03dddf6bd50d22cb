/*
 * Turns the enemy sets into a grid of buttons on a map sheet and reports a tap through the start
 * callback as a set and a template index. Arrange first gives the templates their cells and counts
 * the rows. Build then derives the row and column sizes from the area and that count.
 */
#include "screens/ExplorationList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr float kPadding = 14;
constexpr float kGap = 6;
constexpr float kMaxRowPitch = 96;
constexpr float kCaptionSize = 18;

// set holds the set's id, and index is the template's position within that set.
struct Cell {
    int set, index, row, column;
};

// A set starts a new row unless all its templates fit in what is left of the current one.
std::vector<Cell> Arrange(const GameContent& content, int& rows) {
    std::vector<Cell> cells;
    // Starting with a full column makes the first set that has templates open row 0. If there is
    // none, row stays at -1 and the count comes out as 0.
    int row = -1, column = ExplorationList::kColumns;
    for (const EnemySet& set : content.enemySets) {
        const int count = static_cast<int>(set.templates.size());
        if (count == 0) continue;
        if (column + count > ExplorationList::kColumns) {
            ++row;
            column = 0;
        }
        for (int i = 0; i < count; ++i) {
            // Reached when one set is larger than a whole row; it then wraps onto the next.
            if (column == ExplorationList::kColumns) {
                ++row;
                column = 0;
            }
            cells.push_back({set.id, i, row, column++});
        }
    }
    rows = row + 1;
    return cells;
}

// Buttons take the colour of their difficulty, so the hard places stand out at a glance.
engine::Color DifficultyTint(int hardId) {
    switch (hardId) {
        case 1: return engine::Color::Rgb(0x2E5E52);
        case 2: return engine::Color::Rgb(0x2F4E82);
        case 3: return engine::Color::Rgb(0x57407F);
        case 4: return engine::Color::Rgb(0x80502F);
        case 9: case 10: case 11: case 12: return engine::Color::Rgb(0x82303F);
        default: return engine::Color::Rgb(0x4A5470);
    }
}

std::string Caption(const EnemySet& set, const EnemyCreate& enemy) {
    return "<color=#B8C3DD>" + set.name + " 難度" + std::to_string(enemy.HardId) + "</color>\n" + enemy.enemyName;
}

}  // namespace

engine::Control& ExplorationList::Build(engine::Control& parent, engine::Rect area, const GameContent& content,
                                        Start start) {
    auto& list = parent.Make<engine::Control>("battle/explore", area);
    auto& sheet = list.Make<engine::Image>("battle/explore_map", engine::Rect{0, 0, area.w, area.h},
                                           "art/battle/map_frame.svg");
    sheet.preserveAspect = false;

    int rows = 0;
    const std::vector<Cell> cells = Arrange(content, rows);
    // Without rows the pitch below would divide by zero, so just the bare map is returned.
    if (rows == 0) return list;
    // The pitch includes the gap under a row. The last row needs none, hence the added kGap: ten
    // rows in a height of 600 give (600 - 28 + 6) / 10 = 57.8.
    const float pitch = std::min(kMaxRowPitch, (area.h - 2 * kPadding + kGap) / static_cast<float>(rows));
    const float width = (area.w - 2 * kPadding - (kColumns - 1) * kGap) / kColumns;
    // Centres the rows: three at pitch 96 in a height of 600 start at (600 - 288 + 6) / 2 = 159
    // and end at 441, which leaves 159 below.
    const float top = (area.h - pitch * static_cast<float>(rows) + kGap) / 2;
    for (const Cell& cell : cells) {
        // The set's id is used as its position, so ids must match the order of enemySets.
        const EnemySet& set = content.enemySets[static_cast<std::size_t>(cell.set)];
        const EnemyCreate& enemy = set.templates[static_cast<std::size_t>(cell.index)];
        const engine::Rect rect{kPadding + static_cast<float>(cell.column) * (width + kGap),
                                top + static_cast<float>(cell.row) * pitch, width, pitch - kGap};
        const std::string id = "battle/explore-" + std::to_string(cell.set) + "-" + std::to_string(cell.index);
        auto& button = list.Make<engine::Button>(id, rect, Caption(set, enemy), kCaptionSize);
        button.tint = DifficultyTint(enemy.HardId);
        button.border = ScreenStyle::kCardEdge;
        button.cornerRadius = 12;
        button.Caption().color = ScreenStyle::kText;
        button.Caption().lineSpacing = 1.05f;
        // The listener keeps its own copy of start, since the parameter ends with this call.
        button.AddListener([start, set = cell.set, index = cell.index] { start(set, index); });
    }
    return list;
}
