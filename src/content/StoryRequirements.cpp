#include "content/StoryRequirements.h"

namespace {

using Arg = StoryRequirements::Arg;
using TextBox = StoryRequirements::TextBox;

// The boxes are the screens' labels: 28-pixel text, 1.15 line spacing, the game's one face.
constexpr TextBox kStoryLine{28, 22, 4, 624, 190};
// Columns times font size must stay within the width: 20 x 28 is 560 of 568 pixels, and a 21st
// column would need 588. Three rows of 28 x 1.15 take 96.6 of the 145 in height.
constexpr TextBox kBattleLine{28, 20, 3, 568, 145};
constexpr TextBox kHomeTip{26, 20, 3, 528, 135};
constexpr TextBox kSpeaker{30, 8, 1, 248, 48};
constexpr TextBox kAnswer{28, 14, 1, 400, 46};

}  // namespace

const std::vector<StoryRequirements::File>& StoryRequirements::Files() {
    static const std::vector<File> files = {
        {"story.json",
         "the story screen",
         {"001", "002", "003", "004", "005", "006", "007", "001-2", "002-2", "003-2", "id1", "id2", "id3", "id4",
          "replay-end"},
         {{"setPlayerName", {}},
          {"confirmPlayerName", {}},
          {"角色儲存", {Arg::Int}},
          {"RandomizeState", {}},
          {"Uplevel", {Arg::Int}},
          {"TextLevelCheck", {}},
          {"SaveThisStatus", {}},
          {"CallBlock", {Arg::Block}},
          {"SetSkipButton", {Arg::Block}},
          {"StoryBeginnerCallBlock", {}},
          {"plusPlayerGevent_afterBeginner", {}},
          {"byebyeBeginner", {}},
          {"PlusPlayerGevent", {}},
          {"GoScene", {Arg::Int}},
          {"RetryOpening", {Arg::Block}, true}},
         kStoryLine,
         kSpeaker,
         kAnswer},
        {"battle.json", "the battle screen", {"E01"}, {{"EndStory", {}}}, kBattleLine, kSpeaker, kAnswer},
        {"home.json", "the home screen", {"001"}, {{"TipsUp", {}}}, kHomeTip, kSpeaker, kAnswer},
    };
    return files;
}

const StoryRequirements::File* StoryRequirements::Find(std::string_view fileName) {
    for (const File& file : Files())
        if (file.name == fileName) return &file;
    return nullptr;
}

const std::vector<std::string_view>& StoryRequirements::MusicNames() {
    static const std::vector<std::string_view> names = {"calm", "boss", "none"};
    return names;
}

std::string_view StoryRequirements::ArgName(Arg arg) {
    switch (arg) {
        case Arg::Text: return "text";
        case Arg::Int: return "whole number";
        case Arg::Bool: return "true/false";
        case Arg::Block: return "block name";
    }
    // Reached only by a value outside the enum.
    return "";
}
