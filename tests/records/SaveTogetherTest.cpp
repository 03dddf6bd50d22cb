#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/SaveJournal.h"
#include "engine/SaveTogether.h"
#include "records/RecordFile.h"
#include "support/FailingFileCalls.h"
#include "support/TestEngine.h"

namespace {

using Call = FailingFileCalls::Call;
constexpr const char* kJournal = engine::SaveJournal::kName;
const std::string kStamp = "20260102-100000";

// Two records an action saves together, with what they held before it and what it saves.
struct Pair {
    RecordFile a{"/A.json", "甲"};
    RecordFile b{"/B.json", "乙"};

    static constexpr const char* kA1 = R"({"a":1})";
    static constexpr const char* kB1 = R"({"b":1})";
    static constexpr const char* kA2 = R"({"a":2})";
    static constexpr const char* kB2 = R"({"b":2})";

    void Seed(TestEngine& t) const {
        t.WriteFile("/A.json", kA1);
        t.WriteFile("/B.json", kB1);
    }
    void SaveBoth(TestEngine& t, int a, int b) const {
        engine::SaveTogether together(t.data);
        this->a.Write(t.engine, engine::JsonObject{{"a", a}});
        this->b.Write(t.engine, engine::JsonObject{{"b", b}});
    }
};

// What a start after this instant finds: a data folder opened anew, the interrupted saves finished.
std::pair<std::string, std::string> AfterRestart(TestEngine& t) {
    engine::DataFolder restarted(t.folder.string());
    engine::SaveTogether::FinishInterrupted(restarted, t.log, kStamp);
    return {t.ReadFile("/A.json"), t.ReadFile("/B.json")};
}

// One step of the group's commit that fails, and what the files hold after it.
struct GroupFault {
    const char* name;
    Call call;
    int nth;
    bool always;
    int error;
    bool after;      // a restart finds the new contents (else the old)
    bool saveFails;  // both saves are reported as failed
};

// The group of two changed files makes, in order: the two temporaries (write, fsync), the journal
// (write, fsync, rename, folder fsync), each backup link and rename into place, a folder fsync, then
// the journal's unlink (the eighth unlink, after the temporaries' and backups' clean-ups).
const GroupFault kGroupFaults[] = {
    {"FirstFileWrite", Call::Write, 1, false, ENOSPC, false, true},
    {"SecondFileWrite", Call::Write, 2, false, ENOSPC, false, true},
    {"SecondFileFsync", Call::Fsync, 2, false, EIO, false, true},
    {"JournalWrite", Call::Write, 3, false, ENOSPC, false, true},
    {"JournalFsync", Call::Fsync, 3, false, EIO, false, true},
    {"JournalRename", Call::Rename, 1, false, EACCES, false, true},
    {"JournalFolderSync", Call::Fsync, 4, false, EIO, true, true},
    {"BackupLinks", Call::Link, 1, true, EPERM, true, false},
    {"FirstRenameIntoPlace", Call::Rename, 3, false, EIO, true, true},
    {"SecondRenameIntoPlace", Call::Rename, 5, false, EIO, true, true},
    {"FinalFolderSync", Call::Fsync, 5, false, EIO, true, true},
    {"JournalUnlink", Call::Unlink, 8, false, EIO, true, true},
};

void PrintTo(const GroupFault& f, std::ostream* os) { *os << f.name; }

class SaveTogetherFault : public ::testing::TestWithParam<GroupFault> {};

TEST_P(SaveTogetherFault, LeavesBothOldOrBothNewAndTheNextSaveCarriesOn) {
    const GroupFault& fault = GetParam();
    FailingFileCalls calls;
    TestEngine t(calls);
    const Pair pair;
    pair.Seed(t);

    calls.Arm(fault.call, fault.nth, fault.always, fault.error);
    pair.SaveBoth(t, 2, 2);
    calls.Disarm();
    ASSERT_EQ(calls.Failures(), fault.always ? 2 : 1);

    // In this run the records read what was saved; so does a start after a kill at this instant.
    const std::string a = fault.after ? Pair::kA2 : Pair::kA1;
    const std::string b = fault.after ? Pair::kB2 : Pair::kB1;
    EXPECT_EQ(t.data.ReadText("/A.json"), a);
    EXPECT_EQ(t.data.ReadText("/B.json"), b);
    std::vector<std::string> told;
    if (fault.saveFails) {
        for (const char* title : {"甲", "乙"})
            told.push_back(std::string("無法存檔「") + title + "」：" + RecordFile::CauseText(fault.error) +
                           "。遊戲會在下次存檔時再試，在那之前的進度可能無法保留。");
    }
    EXPECT_EQ(t.engine.TakeNotices(), told);
    {
        TestEngine copy;  // the folder as a kill now would leave it, started in a folder of its own
        std::filesystem::copy(t.folder, copy.folder, std::filesystem::copy_options::recursive);
        EXPECT_EQ(AfterRestart(copy), std::make_pair(a, b));
    }

    // The next save of one file alone finishes a group left pending first, never undoes it.
    EXPECT_TRUE(pair.a.Write(t.engine, engine::JsonObject{{"a", 3}}));
    EXPECT_EQ(AfterRestart(t), std::make_pair(std::string(R"({"a":3})"), b));
    for (const std::string& entry : t.Entries()) EXPECT_TRUE(entry.ends_with(".json") || entry.ends_with(".bak")) << entry;
}

INSTANTIATE_TEST_SUITE_P(SaveTogether, SaveTogetherFault, ::testing::ValuesIn(kGroupFaults),
                         [](const ::testing::TestParamInfo<GroupFault>& info) { return std::string(info.param.name); });

TEST(SaveTogether, AGroupReplacesBothKeepsEachBackupAndLeavesNoJournal) {
    TestEngine t;
    const Pair pair;
    pair.Seed(t);
    pair.SaveBoth(t, 2, 2);
    EXPECT_EQ(t.ReadFile("/A.json"), Pair::kA2);
    EXPECT_EQ(t.ReadFile("/B.json"), Pair::kB2);
    EXPECT_EQ(t.ReadFile("/A.json.bak"), Pair::kA1);
    EXPECT_EQ(t.ReadFile("/B.json.bak"), Pair::kB1);
    EXPECT_EQ(t.Entries(), (std::vector<std::string>{"A.json", "A.json.bak", "B.json", "B.json.bak"}));
    EXPECT_FALSE(t.engine.HasNotices());
}

// Counts the renames that put a journal in place.
class JournalWatch final : public engine::FileCalls {
public:
    int Open(const char* path, int flags, mode_t mode) override { return real_.Open(path, flags, mode); }
    ssize_t Read(int fd, void* buffer, size_t size) override { return real_.Read(fd, buffer, size); }
    ssize_t Write(int fd, const void* buffer, size_t size) override { return real_.Write(fd, buffer, size); }
    int Fsync(int fd) override { return real_.Fsync(fd); }
    int Close(int fd) override { return real_.Close(fd); }
    int Link(const char* from, const char* to) override { return real_.Link(from, to); }
    int Rename(const char* from, const char* to) override {
        journals += std::string(to).ends_with(kJournal);
        return real_.Rename(from, to);
    }
    int Unlink(const char* path) override { return real_.Unlink(path); }
    int Stat(const char* path, struct stat* info, bool follow) override { return real_.Stat(path, info, follow); }
    int Fstat(int fd, struct stat* info) override { return real_.Fstat(fd, info); }

    int journals = 0;

private:
    engine::FileCalls& real_ = engine::FileCalls::System();
};

TEST(SaveTogether, AGroupThatChangesOneFileIsAPlainSaveAndAnUnchangedFileKeepsItsBackup) {
    JournalWatch calls;
    TestEngine t(calls);
    const Pair pair;
    pair.Seed(t);
    t.WriteFile("/B.json.bak", R"({"b":0})");
    pair.SaveBoth(t, 2, 1);  // B is saved with what it holds
    EXPECT_EQ(calls.journals, 0);
    EXPECT_EQ(t.ReadFile("/A.json"), Pair::kA2);
    EXPECT_EQ(t.ReadFile("/B.json.bak"), R"({"b":0})");
    pair.SaveBoth(t, 3, 3);
    EXPECT_EQ(calls.journals, 1);
}

TEST(SaveTogether, ANestedScopeJoinsTheOuterGroupAndTheLastTextOfAFileWins) {
    JournalWatch calls;
    TestEngine t(calls);
    const Pair pair;
    pair.Seed(t);
    {
        engine::SaveTogether outer(t.data);
        pair.a.Write(t.engine, engine::JsonObject{{"a", 5}});
        pair.SaveBoth(t, 2, 2);
        EXPECT_EQ(t.ReadFile("/A.json"), Pair::kA1);  // nothing is written before the outer scope closes
    }
    EXPECT_EQ(calls.journals, 1);
    EXPECT_EQ(t.ReadFile("/A.json"), Pair::kA2);
    EXPECT_EQ(t.ReadFile("/B.json"), Pair::kB2);
}

TEST(SaveTogether, AGroupThatWorksAgainEndsEachFilesRunOfFailures) {
    FailingFileCalls calls;
    TestEngine t(calls);
    const Pair pair;
    pair.Seed(t);
    calls.Arm(Call::Write, 1, true, ENOSPC);
    pair.SaveBoth(t, 2, 2);
    pair.SaveBoth(t, 3, 3);
    EXPECT_EQ(t.engine.TakeNotices().size(), 2u);  // told once for each file
    calls.Disarm();
    pair.SaveBoth(t, 4, 4);
    EXPECT_EQ(t.engine.TakeNotices(), (std::vector<std::string>{"存檔「甲」已恢復正常。", "存檔「乙」已恢復正常。"}));
    EXPECT_TRUE(t.HasLine("could not write save file /A.json (write: No space left on device)"));
    EXPECT_TRUE(t.HasLine("could not write save file /B.json (write: No space left on device)"));
}

// What a kill left in the folder for the next start, and what that start must make of it.
struct Leftover {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // written before the start
    std::string a, b, aBackup;                                 // the files after it
    std::vector<std::string> entries;
    std::string logLine;  // "" for none
};

void PrintTo(const Leftover& l, std::ostream* os) { *os << l.name; }

const std::string kBothNew = R"({"/A.json":"{\"a\":2}","/B.json":"{\"b\":2}"})";
const std::vector<std::string> kAllFour = {"A.json", "A.json.bak", "B.json", "B.json.bak"};

const Leftover kLeftovers[] = {
    {"NoJournal", {}, Pair::kA1, Pair::kB1, "", {"A.json", "B.json"}, ""},
    {"JournalTempOnly",
     {{std::string(kJournal) + ".tmp", kBothNew.substr(0, 20)}},
     Pair::kA1,
     Pair::kB1,
     "",
     {"A.json", "B.json"},
     "discarded /VornStorySaves.journal.tmp, saves cut short before they were committed"},
    {"JournalNoneReplaced",
     {{kJournal, kBothNew}},
     Pair::kA2,
     Pair::kB2,
     Pair::kA1,
     kAllFour,
     "finished the saves in /VornStorySaves.journal that a crash interrupted: 2 of 2 files written"},
    // A is in place already, with its backup: it is not written again, so the backup stays the old save.
    {"JournalOneReplaced",
     {{kJournal, kBothNew}, {"/A.json", Pair::kA2}, {"/A.json.bak", Pair::kA1}},
     Pair::kA2,
     Pair::kB2,
     Pair::kA1,
     kAllFour,
     "finished the saves in /VornStorySaves.journal that a crash interrupted: 1 of 2 files written"},
    {"JournalNotJson",
     {{kJournal, "{\"/A.json\":\"{\\\"a\\\":2}\""}},
     Pair::kA1,
     Pair::kB1,
     "",
     {"A.json", "B.json", "VornStorySaves.journal.damaged-20260102-100000"},
     "save journal /VornStorySaves.journal cannot be read; its bytes were kept as "
     "/VornStorySaves.journal.damaged-20260102-100000; the saves in it are ignored"},
    {"JournalNamesAFileOutsideTheFolder",
     {{kJournal, R"({"/A.json":"{}","/../B.json":"{}"})"}},
     Pair::kA1,
     Pair::kB1,
     "",
     {"A.json", "B.json", "VornStorySaves.journal.damaged-20260102-100000"},
     "save journal /VornStorySaves.journal cannot be read; its bytes were kept as "
     "/VornStorySaves.journal.damaged-20260102-100000; the saves in it are ignored"},
    {"JournalContentNotText",
     {{kJournal, R"({"/A.json":{"a":2}})"}},
     Pair::kA1,
     Pair::kB1,
     "",
     {"A.json", "B.json", "VornStorySaves.journal.damaged-20260102-100000"},
     "save journal /VornStorySaves.journal cannot be read; its bytes were kept as "
     "/VornStorySaves.journal.damaged-20260102-100000; the saves in it are ignored"},
};

class SaveTogetherStart : public ::testing::TestWithParam<Leftover> {};

TEST_P(SaveTogetherStart, FinishesACommittedGroupAndOnlyThat) {
    const Leftover& left = GetParam();
    TestEngine t;
    Pair().Seed(t);
    for (const auto& [name, text] : left.files) t.WriteFile(name, text);
    EXPECT_EQ(AfterRestart(t), std::make_pair(left.a, left.b));
    if (!left.aBackup.empty()) {
        EXPECT_EQ(t.ReadFile("/A.json.bak"), left.aBackup);
    }
    EXPECT_EQ(t.Entries(), left.entries);
    std::vector<std::string> expected;
    if (!left.logLine.empty()) expected.push_back(left.logLine);
    EXPECT_EQ(t.lines, expected);
}

INSTANTIATE_TEST_SUITE_P(SaveTogether, SaveTogetherStart, ::testing::ValuesIn(kLeftovers),
                         [](const ::testing::TestParamInfo<Leftover>& info) { return std::string(info.param.name); });

TEST(SaveTogether, AStartThatCannotFinishTheGroupKeepsItAndReadsItsContents) {
    FailingFileCalls calls;
    TestEngine t(calls);
    Pair().Seed(t);
    t.WriteFile(kJournal, kBothNew);
    calls.Arm(Call::Write, 1, true, ENOSPC);
    engine::SaveTogether::FinishInterrupted(t.data, t.log, kStamp);
    EXPECT_TRUE(t.HasLine("could not finish the saves in /VornStorySaves.journal (write: No space left on device); "
                          "the next save tries again"));
    EXPECT_EQ(t.ReadFile("/A.json"), Pair::kA1);
    EXPECT_EQ(t.data.ReadText("/A.json"), Pair::kA2);
    EXPECT_EQ(t.data.ReadText("/B.json"), Pair::kB2);
    calls.Disarm();
    EXPECT_TRUE(Pair().b.Write(t.engine, engine::JsonObject{{"b", 3}}));
    EXPECT_EQ(t.ReadFile("/A.json"), Pair::kA2);
    EXPECT_EQ(t.ReadFile("/B.json"), R"({"b":3})");
    EXPECT_EQ(t.Entries(), kAllFour);
}

}  // namespace
