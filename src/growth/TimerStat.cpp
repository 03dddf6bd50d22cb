#include "growth/TimerStat.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <string>

#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/SaveTogether.h"
#include "engine/ViewBinding.h"
#include "growth/PlayerAdapter.h"
#include "growth/TrainingRunClock.h"
#include "growth/TrainningSystem.h"
#include "records/PlayerSys.h"
#include "services/AdvertPayouts.h"

namespace {

using Field = int TimerStat::*;

// The file's members in the order they are written.
constexpr std::pair<const char*, Field> kFileKeys[] = {
    {"year", &TimerStat::year}, {"month", &TimerStat::month}, {"day", &TimerStat::day},
    {"hour", &TimerStat::hour}, {"min", &TimerStat::min},     {"sec", &TimerStat::sec},
};

// One line of the reward text, in the order the text lists them.
struct RewardLine {
    int kind;
    const char* name;
    const char* colour;
};

constexpr RewardLine kRewardLines[] = {
    {TrainningSystem::kHp, "生命(LV", "#FFFF37"},      {TrainningSystem::kMp, "魔力(LV", "#FFFF37"},
    {TrainningSystem::kStamina, "耐力(LV", "#FFFF37"}, {TrainningSystem::kPower, "熟練度(LV", "#FFFF37"},
    {TrainningSystem::kSpeed, "反應(LV", "#FFFF37"},   {TrainningSystem::kLuk, "幸運(LV", "#FFFF37"},
    {TrainningSystem::kMana, "瑪娜(LV", "#2894FF"},
};

// A span of seconds as "[-][d.]hh:mm:ss".
std::string SpanText(std::int64_t seconds) {
    const bool negative = seconds < 0;
    // Not the value negated: that overflows for the lowest one.
    const std::uint64_t total =
        negative ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    const unsigned long long days = total / 86400;
    char text[48];
    const int h = static_cast<int>(total / 3600 % 24), m = static_cast<int>(total / 60 % 60),
              s = static_cast<int>(total % 60);
    if (days > 0) std::snprintf(text, sizeof text, "%s%llu.%02d:%02d:%02d", negative ? "-" : "", days, h, m, s);
    else std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", negative ? "-" : "", h, m, s);
    return text;
}

}  // namespace

void TimerStat::OnOpen() {
    AdvertPayouts::Summon(GetEngine()).Set(kInFullAdvert, [](engine::Engine& engine) {
        if (TimerStat* timer = engine.Find<TimerStat>()) timer->getDoubleReward();
    });
    ts = GetEngine().Find<TrainningSystem>();
    player = GetEngine().Find<PlayerSys>();
    // The check reads the training screen's levels, so the training screen copies them from the record
    // first, whichever of the two components the screen happened to create first.
    if (ts) ts->Start();
    PayTimeOnOtherScreens();
    check();
}

void TimerStat::OnResume() {
    PayTimeOnOtherScreens();
    check();
}

void TimerStat::PayTimeOnOtherScreens() {
    TrainingRunClock& run = TrainingRunClock::Summon(GetEngine());
    const double now = GetEngine().Time().unscaledTime;
    const double unpaid = run.Unpaid(now);
    const std::int64_t periods = static_cast<std::int64_t>(unpaid / kPeriodSeconds);
    frontsec = static_cast<int>(std::min<double>(unpaid, INT_MAX));
    // The part of a period left over counts towards the next opening, unless a live payout comes first.
    run.paidUpTo = now - (unpaid - static_cast<double>(periods) * kPeriodSeconds);
    const TrainingPayout::Levels levels = Levels();
    if (periods == 0 || !player || !TrainingPayout::AnyLevel(levels)) return;
    engine::SaveTogether together(GetEngine().Data());
    TrainingPayout::PayInto(*player, TrainingPayout::InFull(levels, periods));
    player->Savestate();
    if (auto* home = GetEngine().Find<PlayerAdapter>()) home->UIset();
}

void TimerStat::check() {
    if (file_.Exists(GetEngine())) LoadTime();
    else StartAnew();
}

void TimerStat::LoadTime() {
    const std::optional<engine::JsonObject> object = file_.Read(GetEngine());
    const std::optional<engine::DateTime> stored = object ? StoredMoment(*object) : std::nullopt;
    if (!stored) {
        // RecordFile has told the player about a damaged file; an impossible moment is only logged.
        if (object) Log("time file " + file_.FileName() + " holds no real date-time; the timer starts anew");
        StartAnew();
        return;
    }
    year = stored->year, month = stored->month, day = stored->day;
    hour = stored->hour, min = stored->minute, sec = stored->second;
    const std::int64_t away = engine::LocalClock::SecondsBetween(*stored, GetEngine().Clock().NowLocal());
    Log("差距：" + SpanText(away));
    totalsec = static_cast<int>(std::clamp<std::int64_t>(away - frontsec, INT_MIN, INT_MAX));
    ChangeSeconda(totalsec);
    Log("總數差秒數:" + std::to_string(totalsec));
    // An offer left open keeps its moment; moved past the time paid just now, a later opening cannot pay it again.
    if (!take && frontsec > 0 && away > 0) {
        const engine::DateTime moved = engine::LocalClock::ToLocal(engine::LocalClock::FromLocal(*stored) + frontsec);
        year = moved.year, month = moved.month, day = moved.day;
        hour = moved.hour, min = moved.minute, sec = moved.second;
        file_.Write(GetEngine(), ToJson());
    }
}

void TimerStat::ChangeSeconda(int seconda) {
    hsec = tsec = TrainingPayout::PeriodsAway(seconda);
    SetTranningState();
    // A clock set back gives a negative time away: nothing to offer.
    if (hsec > 0 || tsec > 0) {
        Log("叫出掛機窗口。");
        if (TrainingPayout::AnyLevel(Levels())) {
            view.Idle_Tips.SetVisible(true);
            return;
        }
    }
    // Nothing offered: the moment moves on from here, or levels bought later would be paid for the whole time.
    hsec = tsec = 0;
    take = true;
    SaveTime();
}

void TimerStat::SetTranningState() {
    const TrainingPayout::Levels levels = Levels();
    const TrainingPayout::Amounts full = FullReward();
    const TrainingPayout::Amounts direct = TrainingPayout::Direct(full);
    std::string text = "修煉收益(最長時間2小時)\n";
    for (const RewardLine& line : kRewardLines) {
        const auto kind = static_cast<std::size_t>(line.kind);
        text += std::string(line.name) + std::to_string(levels[kind]) + ") : +" +
                engine::NumberText::Grouped(direct[kind]) + "(<color=" + line.colour + ">" +
                engine::NumberText::Grouped(full[kind]) + "</color>)";
        if (&line != &std::end(kRewardLines)[-1]) text += "\n";
    }
    view.Get_Text.SetText(text);
}

void TimerStat::getNormalReward() { Pay(false); }

void TimerStat::getDoubleReward() { Pay(true); }

void TimerStat::ResetTime() {
    take = true;
    SaveTime();
    // Dropped: a late advert callback must not pay it after all.
    hsec = tsec = 0;
}

void TimerStat::SaveTime() {
    if (!take) return;
    // The time up to a stored moment ahead of the clock (set back) has been paid for already. One more
    // than a day ahead was left by a clock once set far ahead; keeping it would hold the reward back as long.
    const engine::DateTime stored{year, month, day, hour, min, sec};
    const engine::DateTime moment =
        engine::LocalClock::NotBefore(stored, GetEngine().Clock().NowLocal(), kFurthestAheadSeconds);
    year = moment.year, month = moment.month, day = moment.day;
    hour = moment.hour, min = moment.minute, sec = moment.second;
    file_.Write(GetEngine(), ToJson());
}

engine::JsonObject TimerStat::ToJson() const {
    engine::JsonObject object = engine::JsonObject::object();
    for (const auto& [key, field] : kFileKeys) object[key] = this->*field;
    return object;
}

TrainingPayout::Levels TimerStat::Levels() const {
    TrainingPayout::Levels levels{};
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind)
        levels[static_cast<std::size_t>(kind)] = ts ? ts->Level(kind) : 0;
    return levels;
}

TrainingPayout::Amounts TimerStat::FullReward() const {
    // hsec (the attributes' periods) and tsec (blue mana's) are only ever set together.
    return TrainingPayout::InFull(Levels(), hsec);
}

void TimerStat::Pay(bool full) {
    engine::SaveTogether together(GetEngine().Data());
    if (player) {
        TrainingPayout::Amounts amounts = full ? FullReward() : TrainingPayout::Direct(FullReward());
        // A time away below zero (the clock set back) takes nothing.
        for (std::int64_t& amount : amounts) amount = std::max<std::int64_t>(0, amount);
        TrainingPayout::PayInto(*player, amounts);
        player->Savestate();
    }
    take = true;
    SaveTime();
    // Paid once: a second claim or a late advert callback pays nothing.
    hsec = tsec = 0;
    if (auto* home = GetEngine().Find<PlayerAdapter>()) home->UIset();
    view.離線_panel.SetVisible(false);
}

void TimerStat::StartAnew() {
    take = true;
    SaveTime();
}

std::optional<engine::DateTime> TimerStat::StoredMoment(const engine::JsonObject& object) {
    std::array<int, 6> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const char* key = kFileKeys[i].first;
        // A missing member must not read as 0: year 0 would pay two hours at once.
        if (!object.contains(key) || !object[key].is_number()) return std::nullopt;
        values[i] = engine::Json::ReadInt(object, key);
    }
    const engine::DateTime moment{values[0], values[1], values[2], values[3], values[4], values[5]};
    if (!engine::LocalClock::IsReal(moment)) return std::nullopt;
    return moment;
}

// A moment with a member missing names no moment at all (read as 0 it would lie long ago and pay two hours).
RecordShape TimerStat::FileShape() { return RecordShape().Numbers(kFileKeys).WholeOnly(); }

TimerStatView TimerStatView::Bind(engine::Control& root) {
    engine::Control& panel = engine::BoundControl<engine::Control>(root, "offline/panel");
    return {engine::BoundControl<engine::Label>(root, "offline/text"), panel, panel};
}

void TimerStat::Log(const std::string& line) { GetEngine().GetLog().Write(line); }
