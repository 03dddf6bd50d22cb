#include "growth/Player_dialog.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/ViewBinding.h"
#include "records/PlayerSys.h"

namespace {
// The story stage of the ending.
constexpr int kEnding = 7;
}  // namespace

void Player_dialog::OnOpen() {
    GetEngine().Time().timeScale = 1;
    player = GetEngine().Find<PlayerSys>();
    ChangeDialogue();
}

void Player_dialog::Update() {
    if (!startcount) return;
    timer += GetEngine().Time().deltaTime;
    if (timer > kLineSeconds) {
        // Cleared before the call because ChangeDialogue sets it again only for an ordinary line;
        // at the ending or with no lines the timer stays stopped.
        startcount = false;
        ChangeDialogue();
    }
}

std::optional<double> Player_dialog::DueIn() const {
    if (!startcount) return std::nullopt;
    return std::max(0.0, static_cast<double>(kLineSeconds - timer));
}

void Player_dialog::ChangeDialogue() {
    engine::Random& random = GetEngine().GetRandom();
    if (player && player->Gevent >= kEnding) {
        AfterWin_TW = random.Range(0, 2) == 0 ? kEndingCage : kEndingLast;
        Say(AfterWin_TW);
        return;
    }
    const int count = static_cast<int>(playerDialogue_TW.size());
    if (count == 0) return;
    int index = random.Range(0, count);
    // With a single line there is nothing else to draw.
    while (count > 1 && static_cast<float>(index) == repeatnumber) index = random.Range(0, count);
    Say(playerDialogue_TW[static_cast<std::size_t>(index)]);
    repeatnumber = static_cast<float>(index);
    startcount = true;
    timer = 0;
}

void Player_dialog::Say(const std::string& line) { view.Dialoguetext.SetText(line); }

Player_dialogView Player_dialogView::Bind(engine::Control& root) {
    return {engine::BoundControl<engine::Label>(root, "home/speech")};
}
