#include "time/TowerAttemptTimer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/ViewBinding.h"
#include "services/AdvertPayouts.h"
#include "time/TowerAheadMemory.h"

using Field = int TowerAttemptTimer::*;

struct TowerAttemptTimer::Stage {
    bool element;
    Field count;
    std::array<Field, 6> time;  // year, month, day, hour, minute, second
    engine::Button* TowerAttemptView::*button;
    engine::Label* TowerAttemptView::*countText;
    engine::Label* TowerAttemptView::*timeText;
    engine::Control* TowerAttemptView::*offer;
    const char* name;
    const char* spentLog;
    const char* timeLog;
};

const TowerAttemptTimer::Stage TowerAttemptTimer::kStages[2] = {
    {true, &TowerAttemptTimer::curTime_element_,
     {&TowerAttemptTimer::eyear, &TowerAttemptTimer::emonth, &TowerAttemptTimer::eday, &TowerAttemptTimer::ehour,
      &TowerAttemptTimer::emin, &TowerAttemptTimer::esec},
     &TowerAttemptView::button_element, &TowerAttemptView::insidebutton_text_element,
     &TowerAttemptView::countingtime_element, &TowerAttemptView::adElement_, "元素混戰",
     "element刪減，目前的element為：", "ETIME ="},
    {false, &TowerAttemptTimer::curtime_cube_,
     {&TowerAttemptTimer::cyear, &TowerAttemptTimer::cmonth, &TowerAttemptTimer::cday, &TowerAttemptTimer::chour,
      &TowerAttemptTimer::cmin, &TowerAttemptTimer::csec},
     &TowerAttemptView::button_cube, &TowerAttemptView::insidebutton_text_cube,
     &TowerAttemptView::countingtime_cube, &TowerAttemptView::adCube_, "結晶掠奪", "cube刪減，目前的cube為：",
     "CTIME ="},
};

namespace {

constexpr const char* kRefillRule = "一小時恢復1點體力";

// The file's members in the order they are written.
constexpr std::pair<const char*, Field> kFileKeys[] = {
    {"curTime_element_", &TowerAttemptTimer::curTime_element_}, {"curtime_cube_", &TowerAttemptTimer::curtime_cube_},
    {"eyear", &TowerAttemptTimer::eyear},   {"emonth", &TowerAttemptTimer::emonth},
    {"eday", &TowerAttemptTimer::eday},     {"ehour", &TowerAttemptTimer::ehour},
    {"emin", &TowerAttemptTimer::emin},     {"esec", &TowerAttemptTimer::esec},
    {"cyear", &TowerAttemptTimer::cyear},   {"cmonth", &TowerAttemptTimer::cmonth},
    {"cday", &TowerAttemptTimer::cday},     {"chour", &TowerAttemptTimer::chour},
    {"cmin", &TowerAttemptTimer::cmin},     {"csec", &TowerAttemptTimer::csec},
};

// A span above INT_MAX seconds, about 68 years, could turn negative in a bare cast and look like a
// running countdown; clamped, it still counts as more than an hour.
int ClampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

TowerAttemptView TowerAttemptView::Bind(engine::Control& root, engine::Control* panel) {
    using engine::BoundControl;
    return {&BoundControl<engine::Button>(root, "tower/element"),
            &BoundControl<engine::Button>(root, "tower/cube"),
            &BoundControl<engine::Label>(root, "tower/element_count"),
            &BoundControl<engine::Label>(root, "tower/cube_count"),
            &BoundControl<engine::Label>(root, "tower/element_time"),
            &BoundControl<engine::Label>(root, "tower/cube_time"),
            &BoundControl<engine::Control>(root, "tower/ad_element"),
            &BoundControl<engine::Control>(root, "tower/ad_cube"),
            panel};
}

TowerAttemptTimer::TowerAttemptTimer(std::string fileName, std::string title, const TowerAttemptView& view)
    : view(view), file_(std::move(fileName), std::move(title), RecordShape().Numbers(kFileKeys)) {}

void TowerAttemptTimer::RegisterRefills(int elementAdvert, TowerAttemptTimer* (*find)(engine::Engine&)) {
    AdvertPayouts& payouts = AdvertPayouts::Summon(GetEngine());
    payouts.Set(elementAdvert, [find](engine::Engine& engine) {
        if (TowerAttemptTimer* timer = find(engine)) timer->checkElementButton(kRefillSeconds);
    });
    payouts.Set(elementAdvert + 1, [find](engine::Engine& engine) {
        if (TowerAttemptTimer* timer = find(engine)) timer->checkCubeButton(kRefillSeconds);
    });
}

void TowerAttemptTimer::check() {
    if (file_.Exists(GetEngine())) {
        Log("LOAD GAME");
    } else {
        // Set before the save, because the fields start at 0 and the new file would otherwise
        // record both attempts as spent.
        curTime_element_ = 1;
        curtime_cube_ = 1;
        Skytower_save();
    }
    Skytower_load();
}

void TowerAttemptTimer::Skytower_load() {
    if (std::optional<engine::JsonObject> object = file_.Read(GetEngine())) {
        FromJson(*object);
    } else {
        // Damaged with no good copy left: carry on as on first use.
        curTime_element_ = 1;
        curtime_cube_ = 1;
        Skytower_save();
    }
    TestCountdowns();
}

void TowerAttemptTimer::Skytower_save() {
    for (const Stage& stage : kStages) Stamp(stage);
    Write();
}

void TowerAttemptTimer::SpecialSave(bool element) {
    Stamp(kStages[element ? 0 : 1]);
    Write();
    // The fields now hold what the file holds. Testing them instead of reading
    // the file back keeps a failed write from refilling over and over.
    TestCountdowns();
}

void TowerAttemptTimer::checkElementButton(int seconds) { CheckStage(kStages[0], seconds); }

void TowerAttemptTimer::checkCubeButton(int seconds) { CheckStage(kStages[1], seconds); }

// Restarts the hour on each call, even for a stage already spent, so it counts on
// normalButtoncheck disabling the button at a count of 0.
void TowerAttemptTimer::ButtonClick_(bool element) {
    const Stage& stage = kStages[element ? 0 : 1];
    this->*stage.count = 0;
    Log(stage.spentLog + std::to_string(this->*stage.count));
    startcount = true;
    normalButtoncheck();
    SpecialSave(element);
}

void TowerAttemptTimer::normalButtoncheck() {
    for (const Stage& stage : kStages) {
        const bool ready = this->*stage.count == 1;
        (view.*stage.button)->SetInteractable(ready);
        (view.*stage.countText)->SetText(std::string(stage.name) + (ready ? "(1/1)" : "(0/1)"));
        // A spent attempt's label belongs to the per-frame countdown.
        if (ready) (view.*stage.timeText)->SetText(kRefillRule);
        (view.*stage.offer)->SetVisible(!ready);
    }
}

void TowerAttemptTimer::Update() {
    if (!startcount || (view.panel && !view.panel->IsShown())) return;
    for (const Stage& stage : kStages) {
        if (this->*stage.count != 0) continue;
        const AttemptRefill::Outcome outcome = AttemptRefill::Decide(0, SecondsCounted(stage));
        if (outcome.state == AttemptRefill::State::Refilled) CheckStage(stage, kRefillSeconds);
        else
            (view.*stage.timeText)
                ->SetText("距恢復還有<color=yellow>" + engine::NumberText::Grouped(outcome.secondsLeft) + "</color>秒。");
    }
}

// FromJson walks the same table, so a field added to kFileKeys is both saved and loaded.
engine::JsonObject TowerAttemptTimer::ToJson() const {
    engine::JsonObject object = engine::JsonObject::object();
    for (const auto& [key, field] : kFileKeys) object[key] = this->*field;
    return object;
}

void TowerAttemptTimer::FromJson(const engine::JsonObject& object) {
    for (const auto& [key, field] : kFileKeys) this->*field = engine::Json::ReadInt(object, key);
    // A count outside 0..1 reads as the nearer of the two.
    for (const Stage& stage : kStages) this->*stage.count = std::clamp(this->*stage.count, 0, 1);
}

void TowerAttemptTimer::TestCountdowns() {
    Log("SKYTOWER LOAD：e:" + std::to_string(curTime_element_) + " c:" + std::to_string(curtime_cube_));
    for (const Stage& stage : kStages) TestStage(stage);
}

void TowerAttemptTimer::TestStage(const Stage& stage) {
    const engine::DateTime stored = StoredTime(stage);
    if (stored.year == 0 || !engine::LocalClock::IsReal(stored)) {
        // No time stored and the attempt there: nothing to count down. Spent
        // with no time to count from, it could never come back: mend that too.
        if (stored.year != 0 || this->*stage.count == 0) Mend(stage);
        return;
    }
    const std::int64_t seconds = engine::LocalClock::SecondsBetween(stored, GetEngine().Clock().NowLocal());
    Log(stage.timeLog + std::to_string(seconds));
    // An attempt that is there stays there, however its stamp lies.
    CheckStage(stage, ClampToInt(this->*stage.count <= 0 ? SecondsCounted(stage) : seconds));
}

std::int64_t TowerAttemptTimer::SecondsCounted(const Stage& stage) {
    const engine::DateTime stored = StoredTime(stage);
    const engine::DateTime now = GetEngine().Clock().NowLocal();
    const std::int64_t since = engine::LocalClock::SecondsBetween(stored, now);
    // A clock set back lengthens the countdown. A stamp more than a day ahead would lock the stage
    // until the clock reaches it, perhaps years; restamping it now would hand the attempt back as soon
    // as the clock is turned forward again. So the file keeps it and the hour runs on the run's own
    // time from the first sight, which no turn of the clock shortens.
    if (since >= -kFurthestAheadSeconds) return since;
    const double runSeconds = GetEngine().Time().unscaledTime;
    const double seen =
        TowerAheadMemory::Summon(GetEngine()).FirstSeen(file_.FileName() + " " + stage.name, stored, runSeconds);
    return static_cast<std::int64_t>(runSeconds - seen);
}

void TowerAttemptTimer::CheckStage(const Stage& stage, int seconds) {
    switch (AttemptRefill::Decide(this->*stage.count, seconds).state) {
        case AttemptRefill::State::Ready:
            break;
        case AttemptRefill::State::Counting:
            startcount = true;
            break;
        case AttemptRefill::State::Refilled:
            this->*stage.count = 1;
            SpecialSave(stage.element);
            break;
    }
    normalButtoncheck();
}

void TowerAttemptTimer::Mend(const Stage& stage) {
    Log("tower file " + file_.FileName() + " holds no real time for " + stage.name + "; the attempt is back");
    this->*stage.count = 1;
    Stamp(stage);
    Write();
    normalButtoncheck();
}

engine::DateTime TowerAttemptTimer::StoredTime(const Stage& stage) const {
    return {this->*stage.time[0], this->*stage.time[1], this->*stage.time[2],
            this->*stage.time[3], this->*stage.time[4], this->*stage.time[5]};
}

void TowerAttemptTimer::Stamp(const Stage& stage) {
    const engine::DateTime now = GetEngine().Clock().NowLocal();
    const engine::DateTime stored = StoredTime(stage);
    // The time up to a stamp ahead has been counted once already: spending again before the clock
    // passes it would count it twice, so turning the clock back and forth would return attempts.
    const engine::DateTime stamp = engine::LocalClock::NotBefore(stored, now, kFurthestAheadSeconds);
    const std::array<int, 6> values{stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second};
    for (std::size_t i = 0; i < stage.time.size(); ++i) this->*stage.time[i] = values[i];
}

void TowerAttemptTimer::Write() { file_.Write(GetEngine(), ToJson()); }

void TowerAttemptTimer::Log(const std::string& line) { GetEngine().GetLog().Write(line); }
