#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/LocalClock.h"
#include "support/TestEngine.h"
#include "time/TimerRecorder.h"

namespace {

const char* const kFile = TimerRecorder::kFileName;
// The test engine's clock at start.
const std::string kNowStamp = R"({"Y":2026,"M":1,"D":2,"H":10,"min":0,"sec":0})";
// The file name is spelled out in this text, so a change to kFileName must be matched here.
const std::string kAnew = "time stamp /newRHT.json names no real date-time; stamped anew";

// Writes the compact form and key order of kNowStamp, without padding, so whole files can be
// compared as text. Nothing is range-checked, which lets the impossible cases use it too.
std::string Stamp(int y, int m, int d, int h, int min, int sec) {
    return "{\"Y\":" + std::to_string(y) + ",\"M\":" + std::to_string(m) + ",\"D\":" + std::to_string(d) +
           ",\"H\":" + std::to_string(h) + ",\"min\":" + std::to_string(min) + ",\"sec\":" + std::to_string(sec) + "}";
}

// A recorder kept on the engine checks the stamp at its first frame, as the home screen's opening does.
TimerRecorder& Check(TestEngine& t) {
    // The engine owns the recorder, so the reference is good only while `t` lives. Files must be
    // written before this call, because the frame below already reads them.
    TimerRecorder& recorder = t.engine.KeepAlive(std::make_unique<TimerRecorder>());
    t.Frame();
    return recorder;
}

TEST(TimerRecorder, FirstRunStampsTheFileWithNowAndFindsNoDifference) {
    TestEngine t;
    TimerRecorder& recorder = Check(t);
    EXPECT_EQ(t.ReadFile(kFile), kNowStamp);
    EXPECT_EQ(recorder.originsec, 0);
    EXPECT_EQ(recorder.Stamp(), (engine::DateTime{2026, 1, 2, 10, 0, 0}));
    // This compares the whole log, so one extra line fails the test. The order shows that a first
    // run saves the stamp and then loads it back, which is why it too reports a difference of 0
    // seconds.
    EXPECT_EQ(t.lines, (std::vector<std::string>{"savetime", "2026/1/2/10/0/0", "LoadTime", "總共差了0秒"}));
    EXPECT_FALSE(t.engine.HasNotices());
}

struct StoredCase {
    const char* name;
    std::string stamp;
    int seconds;
};

// Makes failure messages show the case's name instead of the raw bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class TimerRecorderStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(TimerRecorderStored, ALaterRunKeepsTheStampAndCountsTheSecondsSinceIt) {
    TestEngine t;
    t.WriteFile(kFile, GetParam().stamp);
    TimerRecorder& recorder = Check(t);
    EXPECT_EQ(recorder.originsec, GetParam().seconds);
    // The stored stamp must survive the run unchanged; rewriting it would restart the count each
    // time.
    EXPECT_EQ(t.ReadFile(kFile), GetParam().stamp);
    EXPECT_FALSE(t.HasLine("savetime"));
    EXPECT_TRUE(t.HasLine("總共差了" + std::to_string(GetParam().seconds) + "秒"));
}

// Seconds run from the stamp to 10:00:00 on 2 January. Across the year that is 1 + 86400 + 36000 =
// 122401. From the leap day it is 307 days to 1 January 2025 and 366 more to the present. A stamp
// 1 minute 40 ahead of the clock gives -100, not zero.
INSTANTIATE_TEST_SUITE_P(
    Stamps, TimerRecorderStored,
    ::testing::Values(StoredCase{"ADayAndAHalfHourAgo", Stamp(2026, 1, 1, 9, 30, 0), 88200},
                      StoredCase{"AcrossTheYear", Stamp(2025, 12, 31, 23, 59, 59), 122401},
                      StoredCase{"LeapDay", Stamp(2024, 2, 29, 10, 0, 0), (366 + 307) * 86400},
                      StoredCase{"ClockSetBackBeforeTheStamp", Stamp(2026, 1, 2, 10, 1, 40), -100}),
    [](const auto& info) { return std::string(info.param.name); });

struct ImpossibleCase {
    const char* name;
    std::string text;
    bool odd = false;  // a member missing or not a number: kept aside with a notice
};

void PrintTo(const ImpossibleCase& c, std::ostream* os) { *os << c.name; }

class TimerRecorderImpossible : public ::testing::TestWithParam<ImpossibleCase> {};

TEST_P(TimerRecorderImpossible, AStampThatNamesNoRealMomentIsStampedAnew) {
    TestEngine t;
    t.WriteFile(kFile, GetParam().text);
    TimerRecorder& recorder = Check(t);
    EXPECT_EQ(t.ReadFile(kFile), kNowStamp);
    EXPECT_EQ(recorder.originsec, 0);
    EXPECT_TRUE(t.HasLine(kAnew));
    EXPECT_TRUE(t.HasLine("2026/1/2/10/0/0"));
    std::vector<std::string> told;
    if (GetParam().odd) {
        told.push_back("存檔「時間紀錄」內容有誤，原檔已另存，有誤的項目已重設，其餘照常載入。");
        EXPECT_EQ(t.ReadFile(std::string(kFile) + ".damaged-20260102-100000"), GetParam().text);
    }
    EXPECT_EQ(t.engine.TakeNotices(), told);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, TimerRecorderImpossible,
    ::testing::Values(ImpossibleCase{"TwentyNinthOfFebruaryInACommonYear", Stamp(2026, 2, 29, 8, 0, 0)},
                      ImpossibleCase{"MonthThirteen", Stamp(2026, 13, 1, 8, 0, 0)},
                      ImpossibleCase{"DayZero", Stamp(2026, 1, 0, 8, 0, 0)},
                      ImpossibleCase{"HourTwentyFour", Stamp(2026, 1, 1, 24, 0, 0)},
                      ImpossibleCase{"MinuteSixty", Stamp(2026, 1, 1, 8, 60, 0)},
                      ImpossibleCase{"NegativeSecond", Stamp(2026, 1, 1, 8, 0, -1)},
                      ImpossibleCase{"NoYear", R"({"M":1,"D":1,"H":8,"min":0,"sec":0})", true},
                      ImpossibleCase{"MonthNotANumber", R"({"Y":2026,"M":"一月","D":1,"H":8,"min":0,"sec":0})", true},
                      ImpossibleCase{"EmptyObject", "{}", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimerRecorder, ADamagedFileIsKeptAsideWithANoticeAndTheStampStartsAgain) {
    TestEngine t;
    // The text breaks off inside a key, as a half-written file would, and there is no backup to
    // fall back on.
    t.WriteFile(kFile, R"({"Y":2026,"M":1,"D)");
    TimerRecorder& recorder = Check(t);
    // The suffix is the clock's date and time, and the copy keeps the damaged text byte for byte.
    EXPECT_EQ(t.ReadFile(std::string(kFile) + ".damaged-20260102-100000"), R"({"Y":2026,"M":1,"D)");
    EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{"存檔「時間紀錄」已損毀，原檔已另存，已建立新的紀錄。"});
    EXPECT_EQ(t.ReadFile(kFile), kNowStamp);
    EXPECT_EQ(recorder.originsec, 0);
    EXPECT_TRUE(t.HasLine("time stamp /newRHT.json could not be read; stamped anew"));
}

TEST(TimerRecorder, ADamagedFileTakesItsLastGoodCopy) {
    TestEngine t;
    t.WriteFile(kFile, "not json");
    // The backup is one hour older than the clock, so taking it gives 3600, while stamping anew
    // would give 0.
    t.WriteFile(std::string(kFile) + ".bak", Stamp(2026, 1, 2, 9, 0, 0));
    TimerRecorder& recorder = Check(t);
    EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{"存檔「時間紀錄」已損毀，原檔已另存，已改用上次的備份。"});
    // The backup's text also becomes the main file.
    EXPECT_EQ(t.ReadFile(kFile), Stamp(2026, 1, 2, 9, 0, 0));
    EXPECT_EQ(recorder.originsec, 3600);
}

// With a backup present, a missing file is not taken for a first run: the count continues from
// 09:59:00, giving 60 seconds, and the absent "savetime" line shows that no new stamp was made.
TEST(TimerRecorder, AMissingFileComesBackFromItsLastGoodCopy) {
    TestEngine t;
    t.WriteFile(std::string(kFile) + ".bak", Stamp(2026, 1, 2, 9, 59, 0));
    TimerRecorder& recorder = Check(t);
    EXPECT_EQ(t.engine.TakeNotices(), std::vector<std::string>{"存檔「時間紀錄」遺失，已改用上次的備份。"});
    EXPECT_EQ(t.ReadFile(kFile), Stamp(2026, 1, 2, 9, 59, 0));
    EXPECT_EQ(recorder.originsec, 60);
    EXPECT_FALSE(t.HasLine("savetime"));
}

}  // namespace
