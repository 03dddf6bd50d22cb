/*
 * Runs the title's version check from request to end state, and the buttons that open web
 * addresses, with scripted answers and stepped frames. A test opens the title, answers a request
 * by its index in http.sent, steps frames so that the answer is handed over, then checks controls,
 * log lines and opened addresses. Request 0 fetches the version number; the store link tests use
 * it up in Blocked, so their link is request 1. Tables cover the bodies and statuses, single tests
 * the timing, leaving, reopening and button layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/RichText.h"
#include "services/TitleTestScene.h"
#include "services/checkingupdate.h"

namespace {

using engine::HttpResponse;

// How the title ends up after the check.
enum class End { Ready, Offline, Mismatch, Repair };

// Mismatch and Repair show the update panel and hide the way in; Ready and Offline do the reverse.
// The panel and the enter control must never be shown together, so both are checked for every end,
// and the switch then tells apart the two ends that share a layout by their text.
void ExpectEnd(TitleTestScene& title, End end) {
    const bool blocked = end == End::Mismatch || end == End::Repair;
    EXPECT_EQ(title.Shown("title/update"), blocked);
    EXPECT_EQ(title.Shown("title/enter"), !blocked);
    EXPECT_EQ(title.Find("title/enter").Interactable(), !blocked);
    switch (end) {
        case End::Ready: EXPECT_EQ(title.Text("title/version"), "<color=yellow>進入遊戲</color>"); break;
        case End::Offline: EXPECT_EQ(title.Text("title/version"), "無法確認版本，可離線遊玩"); break;
        case End::Mismatch:
            EXPECT_EQ(title.Text("title/update_text"), "版本不符請更新\n若商店無更新鈕請重啟PLAY商店");
            break;
        case End::Repair: EXPECT_EQ(title.Text("title/update_text"), "遊戲出大BUG正在搶救中\n會盡快解決QQ"); break;
    }
}

// While the answer is pending the enter control is visible but takes no input, which sets this
// state apart from a blocked title, where it is hidden.
void ExpectChecking(TitleTestScene& title) {
    EXPECT_EQ(title.Text("title/version"), "版本確認中...");
    EXPECT_TRUE(title.Shown("title/enter"));
    EXPECT_FALSE(title.Find("title/enter").Interactable());
    EXPECT_FALSE(title.Shown("title/update"));
}

struct AnswerCase {
    std::string name;
    int build;
    HttpResponse answer;
    End end;
    std::vector<std::string> lines;   // the check's own log lines, in order
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of a dump of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class VersionAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(VersionAnswer, EndsTheCheckAsTheAnswerSays) {
    const AnswerCase& c = GetParam();
    TitleTestScene title;
    GameSettings settings = TitleTestScene::AllAddresses();
    settings.versionNumber = c.build;
    title.Open(settings);
    ExpectChecking(title);
    // No frame has been stepped yet, so opening the title must itself have sent the request, and
    // exactly one.
    ASSERT_EQ(title.http.sent.size(), 1u);
    EXPECT_EQ(title.http.sent[0].request.method, engine::HttpRequest::Method::Get);
    EXPECT_EQ(title.http.sent[0].request.url, TitleTestScene::kVersionUrl);

    title.http.Answer(0, c.answer);
    // 3.6 seconds lies past both delays timed below, 2.0 for the panel and 3.5 for the way in, so
    // each case has settled by now.
    title.t.Run(3.6);
    ExpectEnd(title, c.end);
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start, so this keeps the lines
    // that begin with the prefix and drops those of other components.
    for (const std::string& line : title.t.lines)
        if (line.rfind("checkingupdate: ", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(title.http.sent.size(), 1u);   // no retry
}

// Expected for each status 200 answer, even when its body turns out not to be a number. The cases
// with status 500, 404 or 0 expect a failure line alone.
const std::string kShow = "checkingupdate: showupdate";

// White space around the number and a leading plus are accepted, so " +3\r\n" reads as 3, while
// "3.0", "3 4" and 99999999999, which is beyond a 32-bit int, are refused and leave the title
// playable offline. Any other readable number than the build's blocks, in either direction: build
// 5 against 4 is a mismatch just as build 3 against 4 is. 99 leads to the repair text instead.
// With status 500 even a matching body of "3" counts as a failure.
INSTANTIATE_TEST_SUITE_P(
    Title, VersionAnswer,
    ::testing::Values(
        AnswerCase{"Equal", 3, {200, "3", {}, {}}, End::Ready, {kShow, "checkingupdate: updateversionnumber 3"}},
        AnswerCase{"EqualWithWhiteSpaceAndSign", 3, {200, " +3\r\n", {}, {}}, End::Ready,
                   {kShow, "checkingupdate: updateversionnumber 3"}},
        AnswerCase{"PublishedNewer", 3, {200, "4", {}, {}}, End::Mismatch,
                   {kShow, "checkingupdate: updateversionnumber 4"}},
        AnswerCase{"BuildNewer", 5, {200, "4\n", {}, {}}, End::Mismatch,
                   {kShow, "checkingupdate: updateversionnumber 4"}},
        AnswerCase{"Negative", 3, {200, "-1", {}, {}}, End::Mismatch, {kShow, "checkingupdate: updateversionnumber -1"}},
        AnswerCase{"Repair", 3, {200, "99", {}, {}}, End::Repair, {kShow, "checkingupdate: updateversionnumber 99"}},
        AnswerCase{"Garbage", 3, {200, "v3<html>", {}, {}}, End::Offline,
                   {kShow, "checkingupdate: failed: not a version number: \"v3<html>\""}},
        AnswerCase{"Fraction", 3, {200, "3.0", {}, {}}, End::Offline,
                   {kShow, "checkingupdate: failed: not a version number: \"3.0\""}},
        AnswerCase{"BeyondInt", 3, {200, "99999999999", {}, {}}, End::Offline,
                   {kShow, "checkingupdate: failed: not a version number: \"99999999999\""}},
        AnswerCase{"EmptyBody", 3, {200, "", {}, {}}, End::Offline,
                   {kShow, "checkingupdate: failed: not a version number: \"\""}},
        AnswerCase{"TwoNumbers", 3, {200, "3 4", {}, {}}, End::Offline,
                   {kShow, "checkingupdate: failed: not a version number: \"3 4\""}},
        AnswerCase{"ServerError", 3, {500, "3", {}, {}}, End::Offline, {"checkingupdate: failed: HTTP status 500"}},
        AnswerCase{"NotFound", 3, {404, "", {}, {}}, End::Offline, {"checkingupdate: failed: HTTP status 404"}},
        AnswerCase{"NoConnection", 3, {0, "", "could not connect", {}}, End::Offline,
                   {"checkingupdate: failed: could not connect"}}),
    [](const auto& info) { return info.param.name; });

// The frames after the answer until `done` holds; the scaled seconds they took from the frame before it.
double SecondsUntil(TitleTestScene& title, const std::function<bool()>& done, bool& neverBefore) {
    const double start = title.t.engine.Time().time;
    // Stays true when done comes to hold within the 600 frames. Running out of frames sets it to
    // false and returns -1, so callers assert it before they compare the time.
    neverBefore = true;
    for (int frame = 0; frame < 600; ++frame) {
        title.t.Frame();
        if (done()) return title.t.engine.Time().time - start;
    }
    neverBefore = false;
    return -1;
}

TEST(VersionCheck, AnEqualNumberOpensTheWayIn3Point5SecondsAfterTheAnswer) {
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    title.Frames(30);   // a slow server: the way in stays closed meanwhile
    ExpectChecking(title);
    title.http.Answer(0, 200, "3");
    bool reached = false;
    const double seconds = SecondsUntil(title, [&] { return title.Usable("title/enter"); }, reached);
    ASSERT_TRUE(reached);
    // The count starts at the last frame before the answer, so the 30 waiting frames do not enter
    // into it.
    EXPECT_NEAR(seconds, 3.5, 1e-6);
    ExpectEnd(title, End::Ready);
}

TEST(VersionCheck, AMismatchShowsTheUpdatePanel2SecondsAfterTheAnswer) {
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    // The published 2 is below the build's 3, so this also shows that an older number blocks.
    title.http.Answer(0, 200, "2");
    bool reached = false;
    const double seconds = SecondsUntil(title, [&] { return title.Shown("title/update"); }, reached);
    ASSERT_TRUE(reached);
    EXPECT_NEAR(seconds, 2.0, 1e-6);
    ExpectEnd(title, End::Mismatch);
}

TEST(VersionCheck, AFailureOpensTheWayInAtTheFrameItArrives) {
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    title.http.Fail(0, "timed out");
    ExpectChecking(title);   // answers are handed over at a frame, never in between
    title.t.Frame();
    ExpectEnd(title, End::Offline);
    // The loading panel proves that the enter control really works offline, beyond looking usable.
    title.Tap("title/enter");
    EXPECT_TRUE(title.Shown("loading/panel"));
}

TEST(VersionCheck, WithoutAVersionAddressTheWayInIsOpenAtOnceAndNothingIsFetched) {
    TitleTestScene title;
    GameSettings settings = TitleTestScene::AllAddresses();
    settings.versionUrl.clear();
    title.Open(settings);
    ExpectEnd(title, End::Ready);
    // Five seconds outlast the 3.5 second delay, so a request sent late would show up in the list.
    title.t.Run(5);
    EXPECT_TRUE(title.http.sent.empty());
    EXPECT_TRUE(title.t.HasLine("checkingupdate: no version address, check off"));
    title.Tap("title/enter");
    EXPECT_TRUE(title.Shown("loading/panel"));
}

TEST(VersionCheck, LeavingTheTitleCancelsThePendingCheck) {
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    title.t.engine.OpenScene(2);
    ASSERT_EQ(title.http.sent.size(), 1u);
    EXPECT_TRUE(title.http.sent[0].aborted);
    // An answer to an aborted request must have no effect: after 4 seconds no showupdate line may
    // have been logged and no request may be left pending.
    title.http.Answer(0, 200, "3");
    title.t.Run(4);
    for (const std::string& line : title.t.lines) EXPECT_EQ(line.find("checkingupdate: showupdate"), std::string::npos);
    EXPECT_EQ(title.http.PendingCount(), 0u);
}

TEST(VersionCheck, ReopeningTheTitleChecksAgain) {
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    title.http.Answer(0, 200, "3");
    title.t.Run(4);
    title.t.engine.OpenScene(0);
    ExpectChecking(title);
    // One request for each opening; the first result is not reused, and the title is back in its
    // checking state.
    EXPECT_EQ(title.http.sent.size(), 2u);
}

// ---- The update panel's store link ---------------------------------------------------------

// The title blocked by a newer published version.
void Blocked(TitleTestScene& title, const GameSettings& settings = TitleTestScene::AllAddresses()) {
    title.Open(settings);
    title.http.Answer(0, 200, "4");
    title.t.Run(2.1);
    ASSERT_TRUE(title.Shown("title/update"));
}

struct StoreLinkCase {
    std::string name;
    HttpResponse answer;
    // The exact list of addresses handed to the system; an empty list means that nothing may be
    // opened.
    std::vector<std::string> opened;
    // Left empty when the case expects no particular log line, which skips that check.
    std::string line;
};

void PrintTo(const StoreLinkCase& c, std::ostream* os) { *os << c.name; }

class StoreLink : public ::testing::TestWithParam<StoreLinkCase> {};

TEST_P(StoreLink, OpensOnlyATrimmedHttpsAddress) {
    TitleTestScene title;
    Blocked(title);
    title.Tap("title/update_go");
    title.Tap("title/update_go");   // a second tap while the link is on its way fetches nothing more
    // The version request and one link request, despite the two taps.
    ASSERT_EQ(title.http.sent.size(), 2u);
    EXPECT_EQ(title.http.sent[1].request.url, TitleTestScene::kStoreLinkUrl);
    title.http.Answer(1, GetParam().answer);
    title.t.Frame();
    EXPECT_EQ(title.http.opened, GetParam().opened);
    if (!GetParam().line.empty()) {
        EXPECT_TRUE(title.t.HasLine(GetParam().line)) << GetParam().line;
    }
    // The panel stays up whatever the link gave, so the title remains blocked even after the store
    // was opened.
    EXPECT_TRUE(title.Shown("title/update"));
}

INSTANTIATE_TEST_SUITE_P(
    Title, StoreLink,
    ::testing::Values(
        StoreLinkCase{"Https", {200, "https://play.example.com/store/apps/details?id=vorn", {}, {}},
                      {"https://play.example.com/store/apps/details?id=vorn"}, ""},
        StoreLinkCase{"WhiteSpaceTrimmed", {200, " \thttps://play.example.com/app\r\n", {}, {}},
                      {"https://play.example.com/app"}, ""},
        StoreLinkCase{"PlainHttp", {200, "http://play.example.com/app", {}, {}}, {},
                      "checkingupdate: store link refused, not an https address: \"http://play.example.com/app\""},
        StoreLinkCase{"File", {200, "file:///etc/passwd", {}, {}}, {},
                      "checkingupdate: store link refused, not an https address: \"file:///etc/passwd\""},
        StoreLinkCase{"Script", {200, "javascript:alert(1)", {}, {}}, {},
                      "checkingupdate: store link refused, not an https address: \"javascript:alert(1)\""},
        StoreLinkCase{"TwoLines", {200, "https://a.example.com\nhttps://b.example.com", {}, {}}, {},
                      "checkingupdate: store link refused, not an https address: "
                      "\"https://a.example.com\\x0Ahttps://b.example.com\""},
        StoreLinkCase{"Empty", {200, "  \n", {}, {}}, {}, "checkingupdate: store link refused, not an https address: \"\""},
        StoreLinkCase{"ErrorStatus", {404, "https://play.example.com/app", {}, {}}, {},
                      "checkingupdate: store link failed: HTTP status 404"},
        StoreLinkCase{"NoConnection", {0, "", "timed out", {}}, {}, "checkingupdate: store link failed: timed out"}),
    [](const auto& info) { return info.param.name; });

TEST(StoreLinkButton, IsHiddenWithoutAStoreLinkAddress) {
    TitleTestScene title;
    GameSettings settings = TitleTestScene::AllAddresses();
    settings.storeLinkUrl.clear();
    Blocked(title, settings);
    EXPECT_FALSE(title.Shown("title/update_go"));
}

TEST(StoreLinkButton, CanBeTriedAgainAfterAFailure) {
    TitleTestScene title;
    Blocked(title);
    title.Tap("title/update_go");
    title.http.Fail(1, "could not connect");
    title.t.Frame();
    title.Tap("title/update_go");
    // Version check, failed link, second try: a failure has to release the block on repeated taps,
    // or the third request would never be sent.
    ASSERT_EQ(title.http.sent.size(), 3u);
    title.http.Answer(2, 200, "https://play.example.com/app");
    title.t.Frame();
    EXPECT_EQ(title.http.opened, std::vector<std::string>{"https://play.example.com/app"});
}

// ---- The title's row of buttons --------------------------------------------------------------

TEST(TitleRow, TheOtherGamesButtonOpensItsAddress) {
    TitleTestScene title;
    title.Open(TitleTestScene::AllAddresses());
    title.Tap("title/another_game");
    // No frame runs between the tap and this check, so the address must be opened by the tap
    // itself, without a fetch.
    EXPECT_EQ(title.http.opened, std::vector<std::string>{TitleTestScene::kAnotherGameUrl});
}

TEST(TitleRow, EmptyAddressesHideTheirButtonsAndTheRestStayCentred) {
    TitleTestScene title;
    title.Open(GameSettings{});
    EXPECT_FALSE(title.Shown("title/feedback"));
    EXPECT_FALSE(title.Shown("title/another_game"));
    const engine::Rect settings = title.Find("title/settings").ScreenRect();
    // 360 is the middle of the 720 wide screen; with both neighbours hidden, the settings button
    // has to move there.
    EXPECT_FLOAT_EQ(settings.x + settings.w / 2, 360);

    TitleTestScene full;
    full.Open(TitleTestScene::AllAddresses());
    const engine::Rect left = full.Find("title/settings").ScreenRect();
    const engine::Rect middle = full.Find("title/feedback").ScreenRect();
    const engine::Rect right = full.Find("title/another_game").ScreenRect();
    EXPECT_FLOAT_EQ(middle.x + middle.w / 2, 360);
    // Strict comparisons demand a gap between neighbours, and the last two checks keep the row
    // within 0 to 720.
    EXPECT_LT(left.x + left.w, middle.x);
    EXPECT_LT(middle.x + middle.w, right.x);
    EXPECT_GE(left.x, 0);
    EXPECT_LE(right.x + right.w, 720);
}

}  // namespace
