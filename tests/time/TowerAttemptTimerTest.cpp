#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "support/FailingFileCalls.h"
#include "support/TestEngine.h"
#include "time/SkyTower_timesetting.h"
#include "time/TowerControls.h"
#include "time/TowerFiles.h"
#include "time/goudnTower_timesetting.h"

namespace {

using TowerFiles::Group;
using TowerFiles::kTen;
using TowerFiles::Text;

const char* const kSky = SkyTower_timesetting::kFileName;
// The label's resting text. It also stays up between a spend and the next frame, so tests expect
// it on a stage just spent. The case tables below copy it during start-up, so it has to be defined
// above them.
const std::string kRule = "一小時恢復1點體力";
// An hour before the test clock's start, used as the crystal stamp in the odd files so that an
// unwanted restamp to ten o'clock would show up in the file.
const Group kNine{2026, 1, 2, 9, 0, 0};
const Group kHalfPastNine{2026, 1, 2, 9, 30, 0};
const Group kEleven{2026, 1, 2, 11, 0, 0};

std::string Countdown(long long seconds) { return "距恢復還有<color=yellow>" + engine::NumberText::Grouped(seconds) + "</color>秒。"; }

// The parsed time is used without a check, so the text must be a valid moment. This moves the
// clock alone: no frame runs, and a label keeps its old text until one does.
void SetClock(TestEngine& t, const char* iso) { t.clock.Set(*engine::LocalClock::ParseIso(iso)); }

// The file with one stage's count and time as given and the other stage's attempt there.
std::string WithStage(bool element, int count, const Group& time, const Group& other = kTen) {
    // Text takes both counts first and then both times, element before crystal, so the two
    // branches swap the pairs together. The other stage has count 1.
    return element ? Text(count, 1, time, other) : Text(1, count, other, time);
}

// Timers kept on a test engine, each driving bare controls of its own (no panel unless given).
class TowerTimer : public ::testing::Test {
protected:
    template <class T = SkyTower_timesetting>
    TowerAttemptTimer& Keep(TestEngine& on, engine::Control* panel = nullptr) {
        const TowerControls& controls = *controls_.emplace_back(std::make_unique<TowerControls>(panel));
        return on.engine.KeepAlive(std::make_unique<T>(controls.view));
    }

    // What the player sees of one stage: enterable or not, its count, its label and whether the advert is offered.
    static void ExpectShows(const TowerAttemptTimer& timer, bool element, bool ready, const std::string& timeText) {
        const char* name = element ? "元素混戰" : "結晶掠奪";
        SCOPED_TRACE(name);
        EXPECT_EQ((element ? timer.view.button_element : timer.view.button_cube)->Interactable(), ready);
        EXPECT_EQ((element ? timer.view.insidebutton_text_element : timer.view.insidebutton_text_cube)->Text(),
                  std::string(name) + (ready ? "(1/1)" : "(0/1)"));
        EXPECT_EQ((element ? timer.view.countingtime_element : timer.view.countingtime_cube)->Text(), timeText);
        EXPECT_EQ((element ? timer.view.adElement_ : timer.view.adCube_)->Visible(), !ready);
    }

    TestEngine t;

private:
    std::vector<std::unique_ptr<TowerControls>> controls_;
};

TEST_F(TowerTimer, FirstUseWritesBothAttemptsStampedNowAndOpensBothStages) {
    TowerAttemptTimer& timer = Keep(t);
    timer.check();
    EXPECT_EQ(t.ReadFile(kSky), TowerFiles::Fresh());
    ExpectShows(timer, true, true, kRule);
    ExpectShows(timer, false, true, kRule);
    EXPECT_FALSE(t.HasLine("LOAD GAME"));
    EXPECT_TRUE(t.HasLine("SKYTOWER LOAD：e:1 c:1"));

    // Showing the panel again later loads the file and leaves it as it is.
    t.clock.Advance(600);
    // The clock is ten minutes past the stored stamps, hence 600 in both log lines. Loading an
    // existing file with both attempts there must not restamp them.
    timer.check();
    EXPECT_TRUE(t.HasLine("LOAD GAME"));
    EXPECT_TRUE(t.HasLine("ETIME =600"));
    EXPECT_TRUE(t.HasLine("CTIME =600"));
    EXPECT_EQ(t.ReadFile(kSky), TowerFiles::Fresh());
    EXPECT_FALSE(t.engine.HasNotices());
}

struct StageCase {
    const char* name;
    bool element;
    const char* spentLog;
};

// GoogleTest finds this overload by the argument's type and prints the case name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

const StageCase kStages[] = {
    {"Element", true, "element刪減，目前的element為：0"},
    {"Crystal", false, "cube刪減，目前的cube為：0"},
};

class TowerTimerStage : public TowerTimer, public ::testing::WithParamInterface<StageCase> {
protected:
    // Passing the full refill interval makes the timer treat the hour as over, which is how an
    // advert skips the wait.
    void Advert(TowerAttemptTimer& timer, bool element) {
        if (element) timer.checkElementButton(TowerAttemptTimer::kRefillSeconds);
        else timer.checkCubeButton(TowerAttemptTimer::kRefillSeconds);
    }
};

TEST_P(TowerTimerStage, SpendingCountsDownAnHourAndTheAttemptReturnsStampedWithTheRefill) {
    const bool element = GetParam().element;
    TowerAttemptTimer& timer = Keep(t);
    timer.check();
    timer.ButtonClick_(element);
    EXPECT_TRUE(t.HasLine(GetParam().spentLog));
    EXPECT_EQ(t.ReadFile(kSky), WithStage(element, 0, kTen));
    // No frame has run since the spend, so the count and button have changed but the label still
    // has its resting text.
    ExpectShows(timer, element, false, kRule);
    ExpectShows(timer, !element, true, kRule);

    t.Frame();
    ExpectShows(timer, element, false, Countdown(3600));
    t.Run(1);
    ExpectShows(timer, element, false, Countdown(3599));
    SetClock(t, "2026-01-02T10:59:59");
    t.Frame();
    ExpectShows(timer, element, false, Countdown(1));
    // Counting down writes nothing; the file still holds the spend from ten o'clock.
    EXPECT_EQ(t.ReadFile(kSky), WithStage(element, 0, kTen));

    SetClock(t, "2026-01-02T11:00:00");
    t.Frame();
    ExpectShows(timer, element, true, kRule);
    ExpectShows(timer, !element, true, kRule);
    EXPECT_EQ(t.ReadFile(kSky), WithStage(element, 1, kEleven));
}

TEST_P(TowerTimerStage, AnAdvertRefillsASpentAttemptAtOnce) {
    const bool element = GetParam().element;
    TowerAttemptTimer& timer = Keep(t);
    timer.check();
    timer.ButtonClick_(element);
    SetClock(t, "2026-01-02T10:20:00");
    // Only 1200 of the 3600 seconds have passed, so the refill comes from this call and not from
    // the clock. It shows without a frame, and the new stamp is the advert's moment.
    Advert(timer, element);
    ExpectShows(timer, element, true, kRule);
    EXPECT_EQ(t.ReadFile(kSky), WithStage(element, 1, {2026, 1, 2, 10, 20, 0}));
}

TEST_P(TowerTimerStage, AnAdvertWhileTheAttemptIsThereChangesNothing) {
    const bool element = GetParam().element;
    TowerAttemptTimer& timer = Keep(t);
    timer.check();
    // Spending the other stage gives the test a running countdown that the advert must leave
    // alone.
    timer.ButtonClick_(!element);
    t.Frame();
    const std::string before = t.ReadFile(kSky);
    // The directory listing is compared as well as the text, so an extra file left by a needless
    // save would be noticed.
    const std::vector<std::string> entries = t.Entries();
    SetClock(t, "2026-01-02T10:20:00");
    Advert(timer, element);
    EXPECT_EQ(t.ReadFile(kSky), before);
    EXPECT_EQ(t.Entries(), entries);
    ExpectShows(timer, element, true, kRule);
    // No frame follows the clock jump, so the other stage still reads 3600; a frame at 10:20 would
    // have made it 2400.
    ExpectShows(timer, !element, false, Countdown(3600));
}

// The generator supplies the test name suffix, so case names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TowerTimer, TowerTimerStage, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

// The game closes right after the element attempt is spent at 10:00 and opens again at `when`.
struct ReopenCase {
    const char* name;
    const char* when;
    bool ready;
    std::string timeText;
    std::string fileAfter;
    const char* logged;
};

void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

// Time left is 3600 minus the logged seconds: half an hour later gives 3600 - 1800 = 1800, and a
// clock set back an hour gives 3600 - (-3600) = 7200. A late return is stamped with the moment the
// panel opens, so two hours later the file says 12:00 and not 11:00.
const ReopenCase kReopenCases[] = {
    {"HalfAnHourLater", "2026-01-02T10:30:00", false, Countdown(1800), WithStage(true, 0, kTen), "ETIME =1800"},
    {"ASecondShortOfAnHour", "2026-01-02T10:59:59", false, Countdown(1), WithStage(true, 0, kTen), "ETIME =3599"},
    {"AnHourLater", "2026-01-02T11:00:00", true, kRule, WithStage(true, 1, kEleven), "ETIME =3600"},
    {"TwoHoursLater", "2026-01-02T12:00:00", true, kRule, WithStage(true, 1, {2026, 1, 2, 12, 0, 0}),
     "ETIME =7200"},
    {"NextYear", "2027-01-02T10:00:00", true, kRule, WithStage(true, 1, {2027, 1, 2, 10, 0, 0}),
     "ETIME =31536000"},
    {"ClockSetBackAnHour", "2026-01-02T09:00:00", false, Countdown(7200), WithStage(true, 0, kTen), "ETIME =-3600"},
};

class TowerTimerReopen : public TowerTimer, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(TowerTimerReopen, OpeningThePanelTestsTheStoredTimeAgainstTheClock) {
    const ReopenCase& c = GetParam();
    TowerAttemptTimer& first = Keep(t);
    first.check();
    first.ButtonClick_(true);
    const std::string spent = t.ReadFile(kSky);

    // A second engine stands in for the restarted game. Only the file text is carried over, so the
    // result can't come from anything the first timer kept in memory.
    TestEngine later;
    later.WriteFile(kSky, spent);
    SetClock(later, c.when);
    TowerAttemptTimer& timer = Keep(later);
    timer.check();
    // check() settles whether the attempt is back; the frame is needed for the countdown text.
    later.Frame();
    EXPECT_TRUE(later.HasLine(c.logged));
    ExpectShows(timer, true, c.ready, c.timeText);
    ExpectShows(timer, false, true, kRule);
    EXPECT_EQ(later.ReadFile(kSky), c.fileAfter);
}

INSTANTIATE_TEST_SUITE_P(TowerTimer, TowerTimerReopen, ::testing::ValuesIn(kReopenCases),
                         [](const ::testing::TestParamInfo<ReopenCase>& info) { return std::string(info.param.name); });

TEST_F(TowerTimer, TheCountdownFollowsTheClockEachFrameAndGrowsWhenTheClockIsSetBack) {
    TowerAttemptTimer& timer = Keep(t);
    timer.check();
    t.Run(1);
    EXPECT_EQ(timer.view.countingtime_element->Text(), kRule);  // nothing counts down before a spend
    SetClock(t, "2026-01-02T10:00:00");
    timer.ButtonClick_(true);
    t.Run(2.5);
    ExpectShows(timer, true, false, Countdown(3598));

    SetClock(t, "2026-01-02T09:00:00");
    t.Frame();
    ExpectShows(timer, true, false, Countdown(7200));
    // The crystal attempt was given at 10:00 by the clock: spent before that, its hour still starts then.
    timer.ButtonClick_(false);
    t.Frame();
    ExpectShows(timer, true, false, Countdown(7200));
    ExpectShows(timer, false, false, Countdown(7200));

    SetClock(t, "2026-01-02T10:15:00");
    t.Frame();
    ExpectShows(timer, true, false, Countdown(2700));
    ExpectShows(timer, false, false, Countdown(2700));
    EXPECT_EQ(t.ReadFile(kSky), Text(0, 0, kTen, kTen));
}

// --- Turning the clock -------------------------------------------------------------------------------

TEST_F(TowerTimer, TurningTheClockForwardAndBackAgainReturnsNoAttemptTwice) {
    TowerAttemptTimer& timer = Keep(t);
    timer.check();
    timer.ButtonClick_(true);
    SetClock(t, "2026-01-02T11:00:00");
    t.Frame();
    ExpectShows(timer, true, true, kRule);

    // Back to 10:00 and spent again: the hour up to 11:00 was counted once already.
    SetClock(t, "2026-01-02T10:00:00");
    timer.check();
    ExpectShows(timer, true, true, kRule);
    timer.ButtonClick_(true);
    t.Frame();
    ExpectShows(timer, true, false, Countdown(7200));
    SetClock(t, "2026-01-02T11:00:00");
    t.Frame();
    ExpectShows(timer, true, false, Countdown(3600));
    EXPECT_EQ(t.ReadFile(kSky), WithStage(true, 0, kEleven));
}

TEST_F(TowerTimer, TurningTheClockBackMoreThanADayAndForthAgainReturnsNoAttemptEarly) {
    TowerAttemptTimer& timer = Keep(t);
    timer.check();
    timer.ButtonClick_(true);
    const std::string spent = t.ReadFile(kSky);

    SetClock(t, "2024-12-01T10:00:00");
    timer.check();
    t.Frame();
    ExpectShows(timer, true, false, Countdown(3600));
    // With the stamp that far ahead the hour runs on the run's own time: turning the clock forward
    // within that range counts for nothing, the time the game runs does.
    SetClock(t, "2024-12-01T12:00:00");
    timer.check();
    t.Frame();
    ExpectShows(timer, true, false, Countdown(3600));
    t.engine.Frame(1800);
    t.Frame();
    ExpectShows(timer, true, false, Countdown(1800));
    // Back near the stamp, the stamp counts again.
    SetClock(t, "2026-01-02T10:10:00");
    timer.check();
    t.Frame();
    ExpectShows(timer, true, false, Countdown(3000));
    EXPECT_EQ(t.ReadFile(kSky), spent);
}

// The clock ran ten years ahead while the element attempt was spent; then it is set right.
TEST_F(TowerTimer, AStampLeftByAClockOnceSetFarAheadCostsAnHourOfTheRunsOwnClock) {
    SetClock(t, "2036-01-02T10:00:00");
    engine::Control firstPanel("first_panel");
    TowerAttemptTimer& first = Keep(t, &firstPanel);
    first.check();
    first.ButtonClick_(true);
    const std::string spent = t.ReadFile(kSky);

    SetClock(t, "2026-01-02T10:00:00");
    first.check();
    t.Frame();
    ExpectShows(first, true, false, Countdown(3600));
    EXPECT_EQ(t.ReadFile(kSky), spent);

    // The tower panel made anew (another visit to the map) goes on with the same hour, and spending
    // the other stage leaves the element stamp as the file has it.
    firstPanel.SetVisible(false);  // the first panel's screen has closed
    t.engine.Frame(1800);  // half an hour of the run, the clock with it
    TowerAttemptTimer& again = Keep(t);
    again.check();
    t.Frame();
    ExpectShows(again, true, false, Countdown(1800));
    again.ButtonClick_(false);
    EXPECT_EQ(t.ReadFile(kSky), Text(0, 0, {2036, 1, 2, 10, 0, 0}, {2026, 1, 2, 10, 30, 0}));
    t.Frame();
    ExpectShows(again, true, false, Countdown(1800));

    t.engine.Frame(1800);
    t.Frame();
    ExpectShows(again, true, true, kRule);
    EXPECT_EQ(t.ReadFile(kSky), Text(1, 0, kEleven, {2026, 1, 2, 10, 30, 0}));
}

TEST_F(TowerTimer, TheTwoTowersKeepSeparateFilesAndCounts) {
    TowerAttemptTimer& sky = Keep<SkyTower_timesetting>(t);
    TowerAttemptTimer& ground = Keep<goudnTower_timesetting>(t);
    sky.check();
    ground.check();
    sky.ButtonClick_(true);
    ground.ButtonClick_(false);
    // Both timers have saved twice by now, and the listing must hold one file and one backup per
    // tower with nothing left over.
    EXPECT_EQ(t.Entries(), (std::vector<std::string>{"Vorn_storyMSGTST.json", "Vorn_storyMSGTST.json.bak",
                                                     "Vorn_storyMSGTST2.json", "Vorn_storyMSGTST2.json.bak"}));
    EXPECT_EQ(t.ReadFile(SkyTower_timesetting::kFileName), Text(0, 1, kTen, kTen));
    EXPECT_EQ(t.ReadFile(goudnTower_timesetting::kFileName), Text(1, 0, kTen, kTen));
    ExpectShows(sky, true, false, kRule);
    ExpectShows(sky, false, true, kRule);
    ExpectShows(ground, true, true, kRule);
    ExpectShows(ground, false, false, kRule);
}

struct DamagedCase {
    const char* name;
    bool sky;
    bool backup;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class TowerTimerDamaged : public TowerTimer, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(TowerTimerDamaged, IsKeptAsideThePlayerIsToldAndTheBackupOrAFreshFileIsUsed) {
    const DamagedCase& c = GetParam();
    const std::string file = c.sky ? SkyTower_timesetting::kFileName : goudnTower_timesetting::kFileName;
    // A spent attempt stamped 09:30 can't be mistaken for a fresh file: at ten o'clock it has 1800
    // seconds left, while a fresh one has both attempts there.
    const std::string backup = WithStage(true, 0, kHalfPastNine);
    // JSON cut off after its first pair, so it can't be parsed.
    t.WriteFile(file, "{\"curTime_element_\":1,");
    if (c.backup) t.WriteFile(file + ".bak", backup);

    TowerAttemptTimer& timer = c.sky ? Keep<SkyTower_timesetting>(t) : Keep<goudnTower_timesetting>(t);
    timer.check();
    t.Frame();
    // The name of the kept copy comes from the test clock, 2026-01-02 10:00:00, and its content
    // must match the damaged text byte for byte.
    EXPECT_EQ(t.ReadFile(file + ".damaged-20260102-100000"), "{\"curTime_element_\":1,");
    const std::string title = c.sky ? "天之塔紀錄" : "地之塔紀錄";
    EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{"存檔「" + title + "」已損毀，原檔已另存，" +
                                                               (c.backup ? "已改用上次的備份。" : "已建立新的紀錄。")});
    EXPECT_EQ(t.ReadFile(file), c.backup ? backup : TowerFiles::Fresh());
    ExpectShows(timer, true, !c.backup, c.backup ? Countdown(1800) : kRule);
    ExpectShows(timer, false, true, kRule);
}

INSTANTIATE_TEST_SUITE_P(TowerTimer, TowerTimerDamaged,
                         ::testing::Values(DamagedCase{"SkyWithBackup", true, true},
                                           DamagedCase{"SkyWithoutBackup", true, false},
                                           DamagedCase{"GroundWithBackup", false, true},
                                           DamagedCase{"GroundWithoutBackup", false, false}),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// A file no run of the game writes. None may lock a stage for good or crash:
// a stored time that names no real moment counts as none, so the attempt is
// there and stamped now; a count outside 0..1 reads as the nearer of the two.
struct OddFile {
    const char* name;
    std::string text;
    std::string after;       // the file once the panel was shown
    std::string elementTime;  // the element label a frame later (its count follows: a countdown means spent)
    bool oddShape = false;    // a member missing or not a number: kept aside with a notice
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

// The element group as given and a crystal attempt that is there.
std::string Element(int count, const Group& time) { return Text(count, 1, time, kNine); }
// The repaired form: the element attempt is back and stamped with the test clock, while the
// crystal group keeps its nine o'clock stamp. It has to be defined before the table that copies
// it.
const std::string kMended = Element(1, kTen);

const OddFile kOddFiles[] = {
    {"Month13", Element(0, {2026, 13, 1, 9, 30, 0}), kMended, kRule},
    {"Month0", Element(0, {2026, 0, 1, 9, 30, 0}), kMended, kRule},
    {"Day0", Element(0, {2026, 1, 0, 9, 30, 0}), kMended, kRule},
    {"Day31InApril", Element(0, {2026, 4, 31, 9, 30, 0}), kMended, kRule},
    {"Day29InAnOrdinaryFebruary", Element(0, {2025, 2, 29, 9, 30, 0}), kMended, kRule},
    {"Hour24", Element(0, {2026, 1, 2, 24, 0, 0}), kMended, kRule},
    {"Hour25", Element(0, {2026, 1, 2, 25, 0, 0}), kMended, kRule},
    {"NegativeHour", Element(0, {2026, 1, 2, -1, 0, 0}), kMended, kRule},
    {"Minute60", Element(0, {2026, 1, 2, 9, 60, 0}), kMended, kRule},
    {"Second60", Element(0, {2026, 1, 2, 9, 30, 60}), kMended, kRule},
    {"BadTimeWithTheAttemptThere", Element(1, {2026, 1, 2, 25, 0, 0}), kMended, kRule},
    {"NoTimeAndSpent", Element(0, {0, 0, 0, 0, 0, 0}), kMended, kRule},
    {"NoTimeAndTheAttemptThere", Element(1, {0, 0, 0, 0, 0, 0}), Element(1, {0, 0, 0, 0, 0, 0}), kRule},
    {"CountAboveOne", Element(5, kHalfPastNine), Element(5, kHalfPastNine), kRule},
    // The element count's digit, at offset 20, made larger than any int.
    {"CountBeyondInt", Element(1, kHalfPastNine).replace(20, 1, "99999999999"),
     Element(1, kHalfPastNine).replace(20, 1, "99999999999"), kRule},
    {"CountBelowZero", Element(-3, kHalfPastNine), Element(-3, kHalfPastNine), Countdown(1800)},
    {"EmptyObject", "{}", TowerFiles::Fresh(), kRule, true},
    {"TextsForNumbers",
     R"({"curTime_element_":"0","curtime_cube_":"1","eyear":"2026","emonth":"1","eday":"2","ehour":"9",)"
     R"("emin":"0","esec":"0","cyear":"2026","cmonth":"1","cday":"2","chour":"9","cmin":"0","csec":"0"})",
     TowerFiles::Fresh(), kRule, true},
    // A spent attempt stamped up to a day ahead counts down like a clock set back; one further ahead counts
    // its hour from now, as waiting for the clock could take years. The file keeps the stamp either way.
    {"ADayAhead", Element(0, {2026, 1, 3, 10, 0, 0}), Element(0, {2026, 1, 3, 10, 0, 0}), Countdown(90000)},
    {"AMonthAhead", Element(0, {2026, 2, 2, 9, 0, 0}), Element(0, {2026, 2, 2, 9, 0, 0}), Countdown(3600)},
    {"FarFutureTime", Element(0, {9999, 1, 1, 0, 0, 0}), Element(0, {9999, 1, 1, 0, 0, 0}), Countdown(3600)},
    {"FarFutureTimeWithTheAttemptThere", Element(1, {9999, 1, 1, 0, 0, 0}), Element(1, {9999, 1, 1, 0, 0, 0}),
     kRule},
};

class TowerTimerOddFile : public TowerTimer, public ::testing::WithParamInterface<OddFile> {};

TEST_P(TowerTimerOddFile, NeverLocksAStageForGood) {
    const OddFile& c = GetParam();
    t.WriteFile(kSky, c.text);
    TowerAttemptTimer& timer = Keep(t);
    timer.check();
    t.Frame();
    EXPECT_EQ(t.ReadFile(kSky), c.after);
    ExpectShows(timer, true, c.elementTime == kRule, c.elementTime);
    EXPECT_TRUE(timer.view.button_cube->Interactable());
    std::vector<std::string> told;
    if (c.oddShape) {
        told.push_back("存檔「天之塔紀錄」內容有誤，原檔已另存，有誤的項目已重設，其餘照常載入。");
        EXPECT_EQ(t.ReadFile(std::string(kSky) + ".damaged-20260102-100000"), c.text);
    }
    EXPECT_EQ(t.engine.TakeNotices(), told);

    timer.checkElementButton(TowerAttemptTimer::kRefillSeconds);
    ExpectShows(timer, true, true, kRule);
}

INSTANTIATE_TEST_SUITE_P(TowerTimer, TowerTimerOddFile, ::testing::ValuesIn(kOddFiles),
                         [](const ::testing::TestParamInfo<OddFile>& info) { return std::string(info.param.name); });

TEST(TowerTimerWriteFault, AFailedSaveStillRefillsOnceAndTheNextSaveRetries) {
    FailingFileCalls calls;
    TestEngine t(calls);
    const TowerControls controls;
    auto& timer = t.engine.KeepAlive(std::make_unique<SkyTower_timesetting>(controls.view));
    timer.check();
    timer.ButtonClick_(true);
    calls.Arm(FailingFileCalls::Call::Write, 1, true, ENOSPC);

    SetClock(t, "2026-01-02T11:00:00");
    t.Frame();
    EXPECT_EQ(timer.curTime_element_, 1);
    EXPECT_EQ(t.ReadFile(kSky), WithStage(true, 0, kTen));
    EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{"無法存檔「天之塔紀錄」：儲存空間已滿。"
                                                               "遊戲會在下次存檔時再試，在那之前的進度可能無法保留。"});
    t.Run(1);
    EXPECT_FALSE(t.engine.HasNotices());

    calls.Disarm();
    SetClock(t, "2026-01-02T11:30:00");
    timer.ButtonClick_(false);
    EXPECT_EQ(t.ReadFile(kSky), Text(1, 0, kEleven, {2026, 1, 2, 11, 30, 0}));
    EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{"存檔「天之塔紀錄」已恢復正常。"});
}

}  // namespace
