#include "navigation/LoadingSc.h"

#include "battle/BattleManager.h"
#include "engine/Engine.h"
#include "engine/ScrollBar.h"
#include "engine/ViewBinding.h"
#include "navigation/DragMap.h"
#include "records/PlayerSys.h"

LoadingSc::View LoadingSc::View::Bind(engine::Control& root) {
    const engine::ViewBinding bind(root, "LoadingSc");
    return {bind.Get<engine::ScrollBar>("loading/bar"), bind.Get<engine::Control>("loading/panel")};
}

void LoadingSc::Gosecne(int num) {
    PlayerSys* player = GetEngine().Find<PlayerSys>();
    if (StartGameScene && player && (player->Gevent == 0 || ChapterDue(*player))) num = kStoryScreen;
    LoadScObj.SetVisible(true);
    StartSequence(LoadAsyncOperation(num));
}

void LoadingSc::EndTravel(int num) {
    const BattleManager* battle = GetEngine().Find<BattleManager>();
    const PlayerSys* player = GetEngine().Find<PlayerSys>();
    if (battle && battle->boss_run && player && battle->StoryFollowsBossRun(*player)) {
        LoadScObj.SetVisible(true);
        num = kStoryScreen;
    }
    StartSequence(LoadAsyncOperation(num));
}

bool LoadingSc::ChapterDue(const PlayerSys& player) {
    const bool felled = player.Gevent == 2 || player.Gevent == 4 || player.Gevent == 6;
    return player.Timeline == DragMap::kBossPeriod && (felled || player.PendingStory == 1);
}

engine::Sequence LoadingSc::LoadAsyncOperation(int sceneid) {
    co_await engine::Wait{0.5};
    auto load = GetEngine().LoadSceneAsync(sceneid);
    while (load->progress < 0.8f) {
        bar.SetSize(load->progress);
        co_await engine::NextFrame{};
    }
    // The switch finishes by itself; show the bar full for its last frame.
    bar.SetSize(1);
}
