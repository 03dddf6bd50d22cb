#pragma once
#include <array>
#include <string>

#include "battle/BattleView.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Control;
class Label;
class ScrollBar;
}  // namespace engine

// The battle log: the newest nine rich-text lines under the name line of the
// enemy now fought. It creates each line as a label inside its container and
// removes the oldest when a tenth arrives; it owns nothing else. Its controls are
// the log's fields of the battle's view.
class TestDialogueTips : public engine::Component {
public:
    static constexpr int kHeld = 10;
    static constexpr int kShown = 9;

    // What one log line looks like.
    struct LineTemplate {
        float fontSize = 22;
        engine::Color color = engine::Color::Rgb(0xFFFFFF);
        float height = 26;
    };

    LineTemplate tipsPerfab;
    BattleView view{};  // its target, thevalue and EnemyName; all null until SetView
    int DataRaw = 0;
    std::array<engine::Label*, kHeld> tipsnow{};
    int currenttips = 0;  // not used by the log

    // Takes the bound view of the screen; the screen calls it before it opens.
    void SetView(const BattleView& bound) { view = bound; }
    void SpawnTips(const std::string& text);
    void EnemyNameState(const std::string& word);
    void Checkraw();

private:
    // Places the held lines top to bottom, oldest first.
    void Layout();
};
