#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/StorageSyncNotice.h"
#include "support/TestEngine.h"

namespace {

using Outcome = StorageSyncNotice::Outcome;
using Notices = std::vector<std::string>;

const std::string kFull = "無法將存檔寫入瀏覽器：儲存空間已滿。遊戲會在下次存檔時再試，在那之前的進度可能無法保留。";
const std::string kFailed = "無法將存檔寫入瀏覽器：發生未預期的系統錯誤。遊戲會在下次存檔時再試，在那之前的進度可能無法保留。";
const std::string kBack = "瀏覽器中的存檔已恢復正常。";

TEST(StorageSyncNotice, TellsTheFirstOfARunOfFailuresAndTheRecoveryOnce) {
    TestEngine t;
    StorageSyncNotice notice;
    // Each step: the copy's outcome, and what the player is told after it.
    const std::vector<std::pair<Outcome, Notices>> steps = {
        {Outcome::Stored, {}},      {Outcome::Full, {kFull}},   {Outcome::Full, {}},     {Outcome::Failed, {}},
        {Outcome::Stored, {kBack}}, {Outcome::Stored, {}},      {Outcome::Failed, {kFailed}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        notice.Report(t.engine, steps[i].first);
        EXPECT_EQ(t.engine.TakeNotices(), steps[i].second) << "after step " << i;
    }
}

}  // namespace
