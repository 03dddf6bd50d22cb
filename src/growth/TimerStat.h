#pragma once
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Json.h"
#include "growth/TrainingPayout.h"
#include "records/RecordFile.h"

namespace engine {
class Control;
class Label;
struct DateTime;
}  // namespace engine
class PlayerSys;
class TrainningSystem;

// The offline panel's controls the offline timer drives: the reward text, the
// notice shown when something is offered and the panel a payout closes (on the
// home screen the notice is the panel). Bind finds them all at once.
struct TimerStatView {
    engine::Label& Get_Text;
    engine::Control& Idle_Tips;
    engine::Control& 離線_panel;

    // "offline/text" and "offline/panel" under `root` (which may be the panel itself); throws
    // std::logic_error naming the first one missing.
    static TimerStatView Bind(engine::Control& root);
};

// The offline timer of the home screen: keeps the last moment of training in
// its own file (six whole numbers of local time, read and replaced through
// RecordFile) and, when the home screen opens, pays the time away since then
// (at most 240 periods of 30 seconds) once, at 30 % directly or in full after
// a rewarded advert. It pays no time twice: the stored moment never moves back
// to before one at most a day ahead of the clock. It owns the stored moment,
// the periods away and the flag that lets the stored moment move; it drives
// the offline panel's view. What the time pays is TrainingPayout's rule.
class TimerStat : public engine::Component {
public:
    static constexpr const char* kFileName = "/Vorn_storyMSGT.json";
    // The advert bonus state that pays the offline reward in full.
    static constexpr int kInFullAdvert = 3;
    static constexpr int kPeriodSeconds = TrainingPayout::kPeriodSeconds;
    static constexpr int kMostPeriods = TrainingPayout::kMostPeriods;
    static constexpr int kLongestAway = TrainingPayout::kLongestAway;
    // How far ahead of the clock the stored moment may lie and still be kept: a clock set back by up to a day.
    static constexpr std::int64_t kFurthestAheadSeconds = 24 * 3600;

    // The stored moment, local time.
    int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0;
    // Whole seconds away, and whole periods away for the attributes and for blue mana.
    int totalsec = 0;
    // Whole seconds of this opening's time on the game's other screens, paid in full and not offered.
    int frontsec = 0;
    int hsec = 0, tsec = 0;
    // The stored moment may be overwritten. Cleared each time the home screen opens, so the
    // time away keeps counting until the reward is claimed or dropped, or nothing is offered.
    bool take = false;
    const TimerStatView view;
    TrainningSystem* ts = nullptr;
    PlayerSys* player = nullptr;

    explicit TimerStat(const TimerStatView& view) : view(view) {}

    // Finds the training screen and the record, has the training screen copy its levels,
    // then runs check(), which reads them.
    void OnOpen() override;
    // Back from the background on the home screen: the time away is offered as at an opening.
    void OnResume() override;
    // Pays in full the time the game ran on its other screens since training last paid (frontsec).
    void PayTimeOnOtherScreens();
    // Loads the stored moment, or on a first start stamps now with no reward.
    void check();
    // Reads the stored moment and offers the time away since then, less frontsec (ChangeSeconda); a file
    // that cannot be read or holds no real date-time counts as a first start.
    void LoadTime();
    // The periods of `seconda` seconds away, the reward text, and the notice when something was trained;
    // with nothing to offer, the stored moment moves on from now (SaveTime).
    void ChangeSeconda(int seconda);
    // The reward text: each kind's direct reward and, coloured, its full reward.
    void SetTranningState();
    // Pays 30 % of the reward (the offline panel's claim button).
    void getNormalReward();
    // Pays the full reward (the rewarded-advert service, after a watched advert).
    void getDoubleReward();
    // Drops the pending reward and restarts the timer from now.
    void ResetTime();
    // While `take` is set, rewrites the file with the current local moment, or with the stored one while
    // that lies ahead of it by at most a day: a save never moves the moment back.
    void SaveTime();

    // The time file's object, members in file order.
    engine::JsonObject ToJson() const;
    const RecordFile& File() const { return file_; }

private:
    // The training screen's levels; all 0 without one.
    TrainingPayout::Levels Levels() const;
    // Each kind's reward in full for the periods away.
    TrainingPayout::Amounts FullReward() const;
    void Pay(bool full);
    // A first start: stamps now and pays nothing.
    void StartAnew();
    // The six members as a real local date-time; nullopt when one is missing, not a number, or out of range.
    static std::optional<engine::DateTime> StoredMoment(const engine::JsonObject& object);
    void Log(const std::string& line);
    static RecordShape FileShape();

    RecordFile file_{kFileName, "修煉時間紀錄", FileShape()};
};
