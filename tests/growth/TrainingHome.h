#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Label.h"
#include "growth/PlayerAdapter.h"
#include "growth/TimerStat.h"
#include "growth/TrainningSystem.h"
#include "growth/HomeLabels.h"
#include "records/PlayerSys.h"
#include "support/TestEngine.h"

// What training touches of the home screen, kept on a test engine: the
// player record, the home controller on bare labels, and (when added) the
// training component on bare labels and buttons and the offline timer on a
// bare text and panel. Nothing opens until the first frame.
class TrainingHome {
public:
    // The levels in kind order: blue mana, hit points, magic points, stamina, reaction, proficiency, luck.
    using Levels = std::array<std::int32_t, TrainningSystem::kKinds>;

    static constexpr const char* kTimeFile = TimerStat::kFileName;

    TrainingHome() : record(t.engine.KeepAlive(std::make_unique<PlayerSys>())) {
        home = &t.engine.KeepAlive(std::make_unique<PlayerAdapter>(MakeHomeLabels(homeLabels_)));
        BindHomeHub(*home, homeLabels_, tips_);
    }

    // The record's levels, written to its file when it opens (a record with no file saves at once).
    void SetLevels(const Levels& levels) {
        std::int32_t PlayerSys::*const fields[] = {&PlayerSys::L_mana,    &PlayerSys::L_hp,    &PlayerSys::L_mp,
                                                   &PlayerSys::L_stamina, &PlayerSys::L_speed, &PlayerSys::L_power,
                                                   &PlayerSys::L_luk};
        for (int kind = 0; kind < TrainningSystem::kKinds; ++kind) record.*fields[kind] = levels[kind];
    }

    TrainningSystem& AddTraining() {
        for (int kind = 0; kind < TrainningSystem::kKinds; ++kind) {
            const std::string suffix = std::to_string(kind);
            root_.Make<engine::Label>("train/label-" + suffix, engine::Rect{});
            root_.Make<engine::Label>("train/next-" + suffix, engine::Rect{});
        }
        for (int id = 0; id < TrainningSystem::kButtons; ++id) {
            root_.Make<engine::Button>("train/buy-" + std::to_string(id), engine::Rect{});
            root_.Make<engine::Label>("train/price-" + std::to_string(id), engine::Rect{});
        }
        training = &t.engine.KeepAlive(std::make_unique<TrainningSystem>(TrainningView::Bind(root_)));
        return *training;
    }

    TimerStat& AddTimer() {
        offline_.Make<engine::Label>("offline/text", engine::Rect{});
        timer = &t.engine.KeepAlive(std::make_unique<TimerStat>(TimerStatView::Bind(offline_)));
        offline_.SetVisible(false);
        return *timer;
    }

    // The time file holding a moment `away` seconds before the clock.
    void StampAway(std::int64_t away) {
        const engine::DateTime then = engine::LocalClock::ToLocal(t.clock.Now() - away);
        t.WriteFile(kTimeFile, TimeText(then));
    }
    static std::string TimeText(const engine::DateTime& d) {
        return "{\"year\":" + std::to_string(d.year) + ",\"month\":" + std::to_string(d.month) +
               ",\"day\":" + std::to_string(d.day) + ",\"hour\":" + std::to_string(d.hour) +
               ",\"min\":" + std::to_string(d.minute) + ",\"sec\":" + std::to_string(d.second) + "}";
    }
    // The time file as a save now writes it.
    std::string NowText() const { return TimeText(t.clock.NowLocal()); }

    const engine::Label& HomeLabel(engine::Label* PlayerAdapter::Labels::*label) const { return *(home->ui.*label); }

    TestEngine t;
    PlayerSys& record;
    PlayerAdapter* home = nullptr;
    TrainningSystem* training = nullptr;
    TimerStat* timer = nullptr;

private:
    // The training panel's labels and buttons.
    engine::Control root_{"controls"};
    engine::Control homeLabels_{"home"};
    engine::Flowchart tips_;  // never attached: its tip is not shown
    // The offline panel with its reward text, for the timer.
    engine::Control offline_{"offline/panel"};
};
