#include <gtest/gtest.h>

#include "records/RecordTexts.h"
#include "records/Soul_system.h"

namespace {

using RecordTexts::Start;

TEST(Soul_systemStart, NewGameWritesSixZeros) {
    TestEngine t;
    Start(t, std::make_unique<Soul_system>());
    EXPECT_EQ(t.ReadFile(Soul_system::kFileName), RecordTexts::NewSoul());
    EXPECT_FALSE(t.HasLine("LOAD SOUL"));
}

TEST(Soul_systemLoad, AMissingKeyReadsZeroAndTheOthersAsStored) {
    TestEngine t;
    // Soul2_ is left out and the keys are shuffled; the save below must write all six in fixed
    // order, with 0 for the missing one.
    t.WriteFile(Soul_system::kFileName, R"({"Soul3_":250,"Soul1":2,"Soul1_":40,"Soul2":7,"Soul3":9})");
    Soul_system& soul = Start(t, std::make_unique<Soul_system>());
    EXPECT_TRUE(t.HasLine("LOAD SOUL"));
    EXPECT_EQ(soul.Soul2_, 0);
    soul.SaveSoul();
    EXPECT_EQ(t.ReadFile(Soul_system::kFileName),
              R"({"Soul1":2,"Soul1_":40,"Soul2":7,"Soul2_":0,"Soul3":9,"Soul3_":250})");
}

TEST(Soul_systemSave, QuittingSavesTheSlotsInMemory) {
    TestEngine t;
    Soul_system& soul = Start(t, std::make_unique<Soul_system>());
    soul.Soul1 = 1;
    t.engine.Quit();
    EXPECT_EQ(t.ReadFile(Soul_system::kFileName), R"({"Soul1":1,"Soul1_":0,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0})");
}

}  // namespace
