/*
 * Drives the speech line on the home screen through Player_dialog, with scripted random draws that
 * make the lines predictable. The fixture opens the screen with the draws for the first line;
 * later draws are queued before the timer or a tap uses them. A draw equal to the line last spoken
 * is thrown away and repeated. Lines change after five seconds or on a tap, but at Gevent 7 two
 * fixed lines take over and only a tap changes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "growth/Player_dialog.h"
#include "records/PlayerSys.h"
#include "support/HomeScreenHost.h"

namespace {

// The home screen's speech, opened with the given draws for its first line.
class HomeSpeech : public ::testing::Test {
protected:
    void Open(std::vector<int> draws, int gevent = 1) {
        // Gevent is set before the screen opens, because it decides which set the first line comes
        // from.
        home.ps->Gevent = gevent;
        home.Open(std::move(draws));
        speech = home.tester.engine.Find<Player_dialog>();
        ASSERT_NE(speech, nullptr);
    }
    std::string Line(int index) const { return speech->playerDialogue_TW.at(static_cast<std::size_t>(index)); }
    std::string Shown() { return home.Text("home/speech"); }
    void Draw(std::initializer_list<int> draws) {
        for (int draw : draws) home.tester.random.PushInt(draw);
    }

    HomeScreenHost home;
    Player_dialog* speech = nullptr;
};

TEST_F(HomeSpeech, TheFirstLineIsNeverLineZeroAndNoLineComesTwiceInARow) {
    Open({0, 0, 5});
    EXPECT_EQ(Shown(), Line(5));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(home.tester.random.askedInts[i], (std::pair{0, static_cast<int>(speech->playerDialogue_TW.size())}));

    // Five seconds later: the draw repeats line 5 twice before it lands elsewhere.
    Draw({5, 5, 2});
    home.tester.Run(4.9);
    EXPECT_EQ(Shown(), Line(5));
    home.tester.Run(0.2);
    EXPECT_EQ(Shown(), Line(2));
}

TEST_F(HomeSpeech, ATapOnTheFigureChangesTheLineAndStartsTheFiveSecondsAgain) {
    Open({3});
    home.tester.Run(3);
    Draw({7});
    home.Tap("home/figure");
    EXPECT_EQ(Shown(), Line(7));
    // This wait ends 7.9 seconds after opening, past the first line's five seconds, so an
    // unchanged line proves that the tap restarted the count.
    home.tester.Run(4.9);
    EXPECT_EQ(Shown(), Line(7));
    Draw({1});
    home.tester.Run(0.2);
    EXPECT_EQ(Shown(), Line(1));
}

TEST_F(HomeSpeech, WithTwoLinesTheCharacterAlternates) {
    Open({3});
    speech->playerDialogue_TW = {"甲", "乙"};
    speech->repeatnumber = 0;
    std::vector<std::string> said;
    Draw({0, 0, 1, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        speech->ChangeDialogue();
        said.push_back(Shown());
    }
    EXPECT_EQ(said, (std::vector<std::string>{"乙", "甲", "乙"}));
}

TEST_F(HomeSpeech, TheCharacterHasAtLeastTwelveLinesAndNoneOfThemIsAnEndingLine) {
    Open({3});
    EXPECT_GE(speech->playerDialogue_TW.size(), 12u);
    for (const std::string& line : speech->playerDialogue_TW) {
        EXPECT_NE(line, Player_dialog::kEndingCage);
        EXPECT_NE(line, Player_dialog::kEndingLast);
    }
}

struct EndingCase {
    int draw;
    const char* line;
    const char* other;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.draw; }

// HomeSpeech already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HomeSpeechEnding : public HomeSpeech, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(HomeSpeechEnding, AfterTheEndingOnlyTheTwoFixedLinesAndOnlyATapChangesThem) {
    Open({GetParam().draw}, 7);
    EXPECT_EQ(Shown(), GetParam().line);
    EXPECT_EQ(speech->AfterWin_TW, GetParam().line);
    EXPECT_EQ(home.tester.random.askedInts[0], (std::pair{0, 2}));
    EXPECT_FALSE(speech->startcount);
    home.tester.Run(12);  // short of the first bubble
    EXPECT_EQ(Shown(), GetParam().line);

    Draw({1 - GetParam().draw});
    home.Tap("home/figure");
    EXPECT_EQ(Shown(), GetParam().other);
    EXPECT_EQ(speech->AfterWin_TW, GetParam().other);
}

INSTANTIATE_TEST_SUITE_P(Lines, HomeSpeechEnding,
                         ::testing::Values(EndingCase{0, "鳥籠解開之前時間就會無限停滯在四月初。", "…這是最後的重來了呢。"},
                                           EndingCase{1, "…這是最後的重來了呢。", "鳥籠解開之前時間就會無限停滯在四月初。"}),
                         [](const auto& info) { return info.param.draw == 0 ? "Birdcage" : "LastRestart"; });

TEST_F(HomeSpeech, JustBeforeTheEndingTheOrdinaryLinesAreSpoken) {
    Open({4}, 6);
    EXPECT_EQ(Shown(), Line(4));
    EXPECT_TRUE(speech->startcount);
}

}  // namespace
