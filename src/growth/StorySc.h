#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Flowchart;
class FlowchartArgs;
class InputField;
class Label;
}  // namespace engine
class LoadingSc;
class PlayerSys;
class StorySkip_but;
class audio_controller;

// The story screen's controller. When the screen opens it chooses the block to
// play from the player record (a chapter replay, the opening of a new game, or
// the story that closes the cycle); it runs the character (re)creation: the
// name, and a free roll of the six starting attributes whose ranges grow with
// limit-release levels bought with red crystals; and it offers the story
// flowchart its operations (story stage, calendar reset, rebirth count, skip
// target, screen change), its music and the player's name in lines. It owns
// the levels, prices and rolled values, which live only while the screen is
// open; the controls, the flowchart and the records belong to the screen and
// the engine. Attributes are numbered 0 to 5: HP, MP, 耐力, 反應, 熟練度, 幸運.
class StorySc : public engine::Component {
public:
    static constexpr int kAttributes = 6;
    static constexpr int kPricePerLevel = 50;
    // The chapters whose skip asks first while they show for the first time, by their first block;
    // each one's place here is its bit in the record's SeenStory.
    static constexpr std::array<std::string_view, 10> kChapters{"001", "001-2", "002", "002-2", "003",
                                                                "003-2", "004",   "005", "006",   "007"};

    // The controls of one attribute row of the creation panel.
    struct RowControls {
        engine::Label* level;   // "解放L1(60~115)"
        engine::Label* price;
        engine::Label* value;
        engine::Button* buy;
    };

    // The creation panel's controls bound by id once the panel is built (after this controller).
    struct CreationView {
        engine::Label& RedMana_T;
        engine::InputField& Ipfield;
        engine::Label& confirmname;
        // Each attribute's ×10 and MAX (as many levels as the crystals buy) buttons, usable when one level is.
        std::array<std::array<std::reference_wrapper<engine::Button>, 2>, kAttributes> bulkBuys;

        // "create/redmana", "create/name", "create/confirm_text" and attribute i's "create/limit10-i" and
        // "create/limitmax-i" under `root`; throws std::logic_error naming the first one missing.
        static CreationView Bind(engine::Control& root);
    };
    // Once, when the screen is built, before it opens.
    void Bind(const CreationView& view) { creation_.emplace(view); }
    const CreationView& Controls() const { return creation_.value(); }

    explicit StorySc(engine::Flowchart* flowchart = nullptr) : scFlowchart(flowchart) {}
    ~StorySc() override;

    // Finds the records and parts, offers the operations, then plays the opening block.
    void OnOpen() override;

    // Takes the typed name (trimmed, at most 12 characters) and asks in `confirmname` whether it is right.
    void setPlayerName();
    // The record takes the asked name (not saved here); an empty one is never taken.
    void confirmPlayerName();
    // Saves the character with look `genderid`: from here the limit-release purchases stand.
    void 角色儲存(int genderid);
    // Rolls the six attributes in the ranges of their levels, the top ones highlighted.
    void RandomizeState();
    // Buys one level of attribute `uplevelId` when the red crystals reach its price.
    void Uplevel(int uplevelId);
    // Buys up to `times` levels of one attribute, level by level at each level's price, while the
    // crystals last: the same purchase as `times` single steps.
    void UplevelTimes(int uplevelId, int times);
    // Recomputes the six prices from the levels.
    void TextLevelCheck();
    // Copies the rolled values into the player record (not saved here).
    void SaveThisStatus();
    void CallBlock(const std::string& blockID);
    // The block the skip button goes to. A chapter's own skip block marks the chapter seen (saved) and,
    // when it was not seen before, has the skip button ask first.
    void SetSkipButton(const std::string& blockID_);
    // Continues the story after the creation with the follow-up block of the stage.
    void StoryBeginnerCallBlock();
    // Both end the beginner stage: the first cycle at its first period, one rebirth, no chapter due, saved.
    void plusPlayerGevent_afterBeginner();
    void byebyeBeginner();
    // Closes a cycle: a seen boss story moves the stage on; the calendar restarts, a rebirth counts and
    // no chapter is due any more.
    void PlusPlayerGevent();
    // Leaves for screen `num` through the loader.
    void GoScene(int num);
    // Executes the opening of this retry after a lost boss run: the first retry plays the first of
    // `blocks`, each later one the next, starting over after the last.
    void RetryOpening(const engine::FlowchartArgs& blocks);

    // All six levels 1 and prices 50, labels and buttons refreshed.
    void ResetCreation();
    // Level labels with their ranges, prices, plain values, the crystal balance and which buttons can buy.
    void RefreshLabelsAndButtons();
    // The music a "music" step names: "calm", "boss" or "none".
    void PlayMusic(const std::string& track);
    // A line with every name placeholder replaced by the player's name.
    std::string WithPlayerName(const std::string& text) const;
    void SetRowControls(int id, RowControls controls);

    int Level(int id) const;
    int Price(int id) const;
    int Value(int id) const;
    // The range a roll of attribute `id` draws from at `level`: [low, high), high never drawn.
    static int Low(int id, int level);
    static int High(int id, int level);
    // The smallest value shown highlighted, in single precision as the roll compares it.
    static float HighlightFrom(int id, int level);
    // The block the screen opens with for a story stage and calendar period; empty for none.
    static std::string OpeningBlock(int gevent, int timeline);
    // Which lost boss run this is (1 for the first), from the rebirths counted before this chapter closes
    // its cycle: after the beginner's, every cycle ended at a boss, and the stage tells how many were won.
    static int LostBossRun(int rebirths, int gevent);
    // The record's SeenStory bit of the chapter whose skip block is `skipBlock` ("004-skip"); 0 for a
    // block that skips no chapter.
    static int ChapterBit(std::string_view skipBlock);
    // A typed name as the game keeps it: surrounding spaces gone, at most 12 characters.
    static std::string CleanName(std::string_view typed);

    PlayerSys* player = nullptr;
    engine::Flowchart* scFlowchart = nullptr;
    LoadingSc* loader = nullptr;
    StorySkip_but* skipButton = nullptr;
    audio_controller* Calm_BGM = nullptr;
    audio_controller* Boss_BGM = nullptr;

    int HpLevel = 1, MpLevel = 1, 耐力Level = 1, 反應Level = 1, 熟練度Level = 1, 幸運Level = 1;
    int HpRedmanaCost = kPricePerLevel, MpRedmanaCost = kPricePerLevel, 耐力RedmanaCost = kPricePerLevel,
        反應RedmanaCost = kPricePerLevel, 熟練度RedmanaCost = kPricePerLevel, 幸運RedmanaCost = kPricePerLevel;
    int Hp_ = 0, Mp_ = 0, 耐力_ = 0, 反應_ = 0, 熟練度_ = 0, 幸運_ = 0;
    engine::Label *HP限制解除 = nullptr, *MP限制解除 = nullptr, *耐力限制解除 = nullptr, *反應限制解除 = nullptr,
                  *熟練度限制解除 = nullptr, *幸運限制解除 = nullptr;
    engine::Label *HP限制解除count = nullptr, *MP限制解除count = nullptr, *耐力限制解除count = nullptr,
                  *反應限制解除count = nullptr, *熟練度限制解除count = nullptr, *幸運限制解除count = nullptr;
    engine::Label *HP_T = nullptr, *Mp_T = nullptr, *耐力_T = nullptr, *反應_T = nullptr, *熟練度_T = nullptr,
                  *幸運_T = nullptr;
    engine::Button *HPlimit = nullptr, *MPlimit = nullptr, *耐力limit = nullptr, *反應limit = nullptr,
                   *熟練度limit = nullptr, *幸運limit = nullptr;
    int RedMana_ = 0;
    std::string playername;

private:
    // Buys one level of attribute `id` at its price; false when the crystals do not reach it.
    bool BuyLevel(int id);

    std::optional<CreationView> creation_;

    void OfferOperations();
    void PlayOpening();
    // 回顧劇情: chapter `chapter` itself, replayed without changing anything (StoryReplay).
    void PlayReplay(int chapter);
    // Marks the chapter of skip block `skipBlock` seen; true when it had not been seen before.
    bool FirstShowing(const std::string& skipBlock);
    // The beginner stage ends: the first cycle starts at its first period.
    void EndBeginnerStage();
    void SetPendingRefund(int crystals);
};
