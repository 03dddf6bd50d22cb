#include "growth/StorySc.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "content/StoryRequirements.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Flowchart.h"
#include "engine/FlowchartArgs.h"
#include "engine/FlowchartData.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "engine/ViewBinding.h"
#include "growth/StoryReplay.h"
#include "growth/StorySkip_but.h"
#include "navigation/LoadingSc.h"
#include "records/PlayerSys.h"
#include "records/Saturating.h"
#include "services/audio_controller.h"

namespace {

// How an attribute's roll grows with its level L: [lowPerLevel L + lowBase, highPerLevel L + highBase),
// highlighted from 0.9 x highPerLevel L + highlightBase.
struct Growth {
    // At level 1 kHpGrowth gives 10 + 50 = 60 up to, but not including, 15 + 100 = 115, so rolls
    // are 60..114.
    int lowPerLevel, lowBase, highPerLevel, highBase;
    float highlightBase;
};

constexpr Growth kHpGrowth{10, 50, 15, 100, 100};
constexpr Growth kMpGrowth{10, 40, 15, 70, 70};
constexpr Growth kMinorGrowth{2, 5, 4, 15, 10};

// One attribute: its fields on the controller, its field on the record, its growth.
struct Row {
    // Pointers to members, so one loop can serve the six attributes whose fields have separate
    // names.
    int StorySc::*level;
    int StorySc::*price;
    int StorySc::*value;
    engine::Label* StorySc::*levelLabel;
    engine::Label* StorySc::*priceLabel;
    engine::Label* StorySc::*valueLabel;
    engine::Button* StorySc::*buy;
    std::int32_t PlayerSys::*record;
    Growth growth;
};

// The position in this table is the id that Uplevel, SetRowControls and the getters take;
// reordering the rows would change what an id means to the flowchart's calls.
constexpr std::array<Row, StorySc::kAttributes> kRows{{
    {&StorySc::HpLevel, &StorySc::HpRedmanaCost, &StorySc::Hp_, &StorySc::HP限制解除, &StorySc::HP限制解除count,
     &StorySc::HP_T, &StorySc::HPlimit, &PlayerSys::Hp, kHpGrowth},
    {&StorySc::MpLevel, &StorySc::MpRedmanaCost, &StorySc::Mp_, &StorySc::MP限制解除, &StorySc::MP限制解除count,
     &StorySc::Mp_T, &StorySc::MPlimit, &PlayerSys::Mp, kMpGrowth},
    {&StorySc::耐力Level, &StorySc::耐力RedmanaCost, &StorySc::耐力_, &StorySc::耐力限制解除,
     &StorySc::耐力限制解除count, &StorySc::耐力_T, &StorySc::耐力limit, &PlayerSys::Stamina, kMinorGrowth},
    {&StorySc::反應Level, &StorySc::反應RedmanaCost, &StorySc::反應_, &StorySc::反應限制解除,
     &StorySc::反應限制解除count, &StorySc::反應_T, &StorySc::反應limit, &PlayerSys::Speed, kMinorGrowth},
    {&StorySc::熟練度Level, &StorySc::熟練度RedmanaCost, &StorySc::熟練度_, &StorySc::熟練度限制解除,
     &StorySc::熟練度限制解除count, &StorySc::熟練度_T, &StorySc::熟練度limit, &PlayerSys::Power, kMinorGrowth},
    {&StorySc::幸運Level, &StorySc::幸運RedmanaCost, &StorySc::幸運_, &StorySc::幸運限制解除,
     &StorySc::幸運限制解除count, &StorySc::幸運_T, &StorySc::幸運limit, &PlayerSys::Luk, kMinorGrowth},
}};

bool ValidId(int id) { return id >= 0 && id < StorySc::kAttributes; }

// Does no range check; an id from outside has to pass ValidId first.
const Row& RowOf(int id) { return kRows[static_cast<std::size_t>(id)]; }

void Show(engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Beside the ASCII blanks, 0xA0 is the no-break space and 0x3000 the full-width space that East
// Asian input methods type.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0 || c == 0x3000; }

}  // namespace

StorySc::~StorySc() {
    // The purchases end with the screen (the record outlives it); a refund left set would change every later save.
    SetPendingRefund(0);
}

// Partners already assigned are kept and only the empty ones are looked up. The operations are
// registered before PlayOpening, since the block it starts may call them.
void StorySc::OnOpen() {
    player = GetEngine().Find<PlayerSys>();
    if (!scFlowchart) scFlowchart = GetEngine().Find<engine::Flowchart>();
    if (!loader) loader = GetEngine().Find<LoadingSc>();
    if (!skipButton) skipButton = GetEngine().Find<StorySkip_but>();
    OfferOperations();
    PlayOpening();
}

void StorySc::OfferOperations() {
    if (!scFlowchart) return;
    using Args = engine::FlowchartArgs;
    const std::pair<const char*, std::function<void(const Args&)>> operations[] = {
        {"setPlayerName", [this](const Args&) { setPlayerName(); }},
        {"confirmPlayerName", [this](const Args&) { confirmPlayerName(); }},
        {"角色儲存", [this](const Args& args) { 角色儲存(args.Int(0)); }},
        {"RandomizeState", [this](const Args&) { RandomizeState(); }},
        {"Uplevel", [this](const Args& args) { Uplevel(args.Int(0)); }},
        {"TextLevelCheck", [this](const Args&) { TextLevelCheck(); }},
        {"SaveThisStatus", [this](const Args&) { SaveThisStatus(); }},
        {"CallBlock", [this](const Args& args) { CallBlock(args.Text(0)); }},
        {"SetSkipButton", [this](const Args& args) { SetSkipButton(args.Text(0)); }},
        {"StoryBeginnerCallBlock", [this](const Args&) { StoryBeginnerCallBlock(); }},
        {"plusPlayerGevent_afterBeginner", [this](const Args&) { plusPlayerGevent_afterBeginner(); }},
        {"byebyeBeginner", [this](const Args&) { byebyeBeginner(); }},
        {"PlusPlayerGevent", [this](const Args&) { PlusPlayerGevent(); }},
        {"GoScene", [this](const Args& args) { GoScene(args.Int(0)); }},
        {"RetryOpening", [this](const Args& args) { RetryOpening(args); }},
    };
    for (const auto& [name, operation] : operations) scFlowchart->RegisterOperation(name, operation);
    scFlowchart->SetMusicPlayer([this](const std::string& track) { PlayMusic(track); });
    scFlowchart->SetTextFilter([this](const std::string& text) { return WithPlayerName(text); });
}

void StorySc::PlayOpening() {
    if (!player) return;
    const int replay = player->readStoryID;
    if (replay >= 1 && replay <= StoryReplay::kChapters) {
        PlayReplay(replay);
        return;
    }
    if (replay != 0) return;
    ResetCreation();
    RandomizeState();
    const std::string block = OpeningBlock(player->Gevent, player->Timeline);
    if (!block.empty()) CallBlock(block);
}

void StorySc::PlayReplay(int chapter) {
    if (!scFlowchart || !scFlowchart->Data()) return;
    std::shared_ptr<const engine::FlowchartData> script = StoryReplay::Script(*scFlowchart->Data(), chapter);
    if (!script) return;
    scFlowchart->SetData(std::move(script));
    SetSkipButton(StoryReplay::kEnd);
    CallBlock(StoryReplay::Parts(chapter).front());
}

int StorySc::ChapterBit(std::string_view skipBlock) {
    constexpr std::string_view kSuffix = "-skip";
    if (skipBlock.size() <= kSuffix.size() || skipBlock.substr(skipBlock.size() - kSuffix.size()) != kSuffix) return 0;
    const std::string_view chapter = skipBlock.substr(0, skipBlock.size() - kSuffix.size());
    for (std::size_t i = 0; i < kChapters.size(); ++i)
        if (kChapters[i] == chapter) return 1 << i;
    return 0;
}

bool StorySc::FirstShowing(const std::string& skipBlock) {
    const int bit = ChapterBit(skipBlock);
    if (bit == 0 || !player || (player->SeenStory & bit) != 0) return false;
    player->SeenStory |= bit;
    player->Savestate();
    return true;
}

// Stage 0 has an opening at period 0 and at 15, later stages only at 15. So (0, 15) gives "002",
// (3, 15) gives "003" and (3, 7) gives "", which PlayOpening takes as no block to run.
std::string StorySc::OpeningBlock(int gevent, int timeline) {
    if (gevent == 0) return timeline == 0 ? "001" : timeline == 15 ? "002" : "";
    if (timeline != 15) return "";
    switch (gevent) {
        case 1:
        case 3:
        case 5: return "003";
        case 2: return "004";
        case 4: return "005";
        case 6: return "006";
        case 7: return "007";
        default: return "";
    }
}

// Works on decoded code points, so the limit counts characters and the cut can't split a
// multi-byte one. Trimming comes first so that leading blanks don't use up the length.
std::string StorySc::CleanName(std::string_view typed) {
    std::vector<char32_t> name = engine::Utf8::Decode(typed);
    std::size_t begin = 0, end = name.size();
    while (begin < end && IsSpace(name[begin])) ++begin;
    while (end > begin && IsSpace(name[end - 1])) --end;
    name = {name.begin() + static_cast<std::ptrdiff_t>(begin), name.begin() + static_cast<std::ptrdiff_t>(end)};
    if (name.size() > static_cast<std::size_t>(StoryRequirements::kNameLength))
        name.resize(static_cast<std::size_t>(StoryRequirements::kNameLength));
    return engine::Utf8::Encode(name);
}

void StorySc::setPlayerName() {
    playername = CleanName(Controls().Ipfield.Text());
    Controls().confirmname.SetText("名字叫做<color=yellow>" + playername + "</color>對嗎？");
}

void StorySc::confirmPlayerName() {
    // A character always has a name: an empty one is never confirmed.
    if (player && !playername.empty()) player->name = playername;
}

void StorySc::角色儲存(int genderid) {
    if (!player) return;
    player->gender = genderid;
    SetPendingRefund(0);   // confirmed: from this save on the purchases stand
    player->Savestate();
}

void StorySc::RandomizeState() {
    engine::Random& random = GetEngine().GetRandom();
    for (int id = 0; id < kAttributes; ++id) {
        const Row& row = RowOf(id);
        const int level = this->*row.level;
        const int value = random.Range(Low(id, level), High(id, level));
        this->*row.value = value;
        const bool high = static_cast<float>(value) >= HighlightFrom(id, level);
        Show(this->*row.valueLabel,
             (high ? "<color=#FF5809>" : "<color=white>") + engine::NumberText::Grouped(value) + "</color>");
    }
}

void StorySc::Uplevel(int uplevelId) { UplevelTimes(uplevelId, 1); }

void StorySc::UplevelTimes(int uplevelId, int times) {
    for (int i = 0; i < times && BuyLevel(uplevelId); ++i) {}
    TextLevelCheck();
    RefreshLabelsAndButtons();
}

bool StorySc::BuyLevel(int id) {
    if (!ValidId(id) || !player) return false;
    const Row& row = RowOf(id);
    const int price = this->*row.price;
    if (player->Redmana < price) return false;
    player->Redmana -= price;
    ++(this->*row.level);
    SetPendingRefund(SaturatingAdd(player->pendingRedmanaRefund, price));
    TextLevelCheck();
    return true;
}

// Prices are derived from the levels, so this has to follow every change of a level and precede
// the refresh of the buttons.
void StorySc::TextLevelCheck() {
    for (const Row& row : kRows) this->*row.price = kPricePerLevel * (this->*row.level);
}

// Copies the rolled values to the record without saving; they are written out by the next
// Savestate, such as the one in 角色儲存.
void StorySc::SaveThisStatus() {
    if (!player) return;
    for (const Row& row : kRows) player->*row.record = this->*row.value;
}

void StorySc::CallBlock(const std::string& blockID) {
    if (scFlowchart) scFlowchart->ExecuteBlock(blockID);
}

void StorySc::SetSkipButton(const std::string& blockID_) {
    const bool ask = FirstShowing(blockID_);
    if (skipButton) skipButton->SetBlock(blockID_, ask);
}

// The stage decides before the period: any stage but 0 goes to "003-2" even at period 15. At stage
// 0, periods 15 and 0 have their own blocks and the rest share "003-2".
void StorySc::StoryBeginnerCallBlock() {
    if (!player) return;
    if (player->Gevent != 0) CallBlock("003-2");
    else if (player->Timeline == 15) CallBlock("002-2");
    else if (player->Timeline == 0) CallBlock("001-2");
    else CallBlock("003-2");
}

void StorySc::plusPlayerGevent_afterBeginner() { EndBeginnerStage(); }

void StorySc::byebyeBeginner() { EndBeginnerStage(); }

void StorySc::EndBeginnerStage() {
    if (!player) return;
    player->Gevent = 1;
    player->Timeline = 0;
    player->PendingStory = 0;
    AddCapped(player->RebirthTime, 1);
    player->Savestate();
}

void StorySc::PlusPlayerGevent() {
    if (!player) return;
    if (player->Gevent == 2) player->Gevent = 3;
    if (player->Gevent == 4) player->Gevent = 5;
    if (player->Gevent == 6) player->Gevent = 7;
    player->Timeline = 0;
    player->PendingStory = 0;
    AddCapped(player->RebirthTime, 1);
    player->Savestate();
}

void StorySc::GoScene(int num) {
    if (loader) loader->Gosecne(num);
}

void StorySc::RetryOpening(const engine::FlowchartArgs& blocks) {
    if (!player || blocks.empty()) return;
    const auto run = static_cast<std::size_t>(LostBossRun(player->RebirthTime, player->Gevent));
    CallBlock(blocks.Text((run - 1) % blocks.size()));
}

int StorySc::LostBossRun(int rebirths, int gevent) {
    const int won = std::max(gevent, 1) / 2;   // stages 1, 3, 5: none, one, two bosses down
    return std::max(rebirths - won, 1);
}

// Levels, then prices, then labels: each step reads what the one before it set. The rolled values
// are not reset here.
void StorySc::ResetCreation() {
    for (const Row& row : kRows) this->*row.level = 1;
    TextLevelCheck();
    SetPendingRefund(0);
    RefreshLabelsAndButtons();
}

void StorySc::RefreshLabelsAndButtons() {
    RedMana_ = player ? player->Redmana : 0;
    for (int id = 0; id < kAttributes; ++id) {
        const Row& row = RowOf(id);
        const int level = this->*row.level;
        Show(this->*row.levelLabel, "解放L" + engine::NumberText::Grouped(level) + "(" +
                                        engine::NumberText::Grouped(Low(id, level)) + "~" +
                                        engine::NumberText::Grouped(High(id, level)) + ")");
        Show(this->*row.priceLabel, engine::NumberText::Grouped(this->*row.price));
        Show(this->*row.valueLabel, engine::NumberText::Grouped(this->*row.value));
        const bool affordable = RedMana_ >= this->*row.price;
        if (engine::Button* buy = this->*row.buy) buy->SetInteractable(affordable);
        for (engine::Button& bulk : Controls().bulkBuys[static_cast<std::size_t>(id)]) bulk.SetInteractable(affordable);
    }
    Controls().RedMana_T.SetText(engine::NumberText::Grouped(RedMana_));
}

// Knows two tracks, "calm" and "boss". Any other name matches neither player, so both are stopped
// and none starts.
void StorySc::PlayMusic(const std::string& track) {
    const std::pair<const char*, audio_controller*> players[] = {{"calm", Calm_BGM}, {"boss", Boss_BGM}};
    // The other player stops first: the device has one music at a time.
    for (const auto& [name, music] : players)
        if (music && track != name) {
            music->StopmyMusic();
            music->enabled = false;
        }
    for (const auto& [name, music] : players)
        if (music && track == name) {
            music->Activate();
            // Here 0 means that music is switched on. With another setting the player is still
            // activated, but its music isn't started.
            if (player && player->Bgm_on == 0) music->PlaymyMusic();
        }
}

// Searches the original text and builds the result apart, so a name that itself contains the
// placeholder isn't replaced again and the loop ends. Without a player the placeholder is simply
// dropped.
std::string StorySc::WithPlayerName(const std::string& text) const {
    const std::string_view placeholder = StoryRequirements::kNamePlaceholder;
    const std::string name = player ? player->name : std::string();
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
        out.append(text, from, at - from).append(name);
        from = at + placeholder.size();
    }
    // Adds what follows the last placeholder, or the whole text if there was none.
    return out.append(text, from);
}

// Replaces all four controls of the row at once, so one left null in the argument clears the
// former one; the refresh code skips null controls.
void StorySc::SetRowControls(int id, RowControls controls) {
    if (!ValidId(id)) return;
    const Row& row = RowOf(id);
    this->*row.levelLabel = controls.level;
    this->*row.priceLabel = controls.price;
    this->*row.valueLabel = controls.value;
    this->*row.buy = controls.buy;
}

StorySc::CreationView StorySc::CreationView::Bind(engine::Control& root) {
    using engine::BoundControl;
    static_assert(kAttributes == 6);
    const auto bulk = [&root](int id) -> std::array<std::reference_wrapper<engine::Button>, 2> {
        const std::string n = std::to_string(id);
        return {BoundControl<engine::Button>(root, "create/limit10-" + n),
                BoundControl<engine::Button>(root, "create/limitmax-" + n)};
    };
    return {BoundControl<engine::Label>(root, "create/redmana"),
            BoundControl<engine::InputField>(root, "create/name"),
            BoundControl<engine::Label>(root, "create/confirm_text"),
            {bulk(0), bulk(1), bulk(2), bulk(3), bulk(4), bulk(5)}};
}

// Level, Price and Value answer 0 for an id outside the table instead of reading past it.
int StorySc::Level(int id) const { return ValidId(id) ? this->*RowOf(id).level : 0; }

int StorySc::Price(int id) const { return ValidId(id) ? this->*RowOf(id).price : 0; }

int StorySc::Value(int id) const { return ValidId(id) ? this->*RowOf(id).value : 0; }

int StorySc::Low(int id, int level) {
    if (!ValidId(id)) return 0;
    const Growth& g = RowOf(id).growth;
    return g.lowPerLevel * level + g.lowBase;
}

// The upper end is exclusive for the roll: the four minor attributes at level 1 have Low 7 and
// High 19, so they roll 7..18.
int StorySc::High(int id, int level) {
    if (!ValidId(id)) return 0;
    const Growth& g = RowOf(id).growth;
    return g.highPerLevel * level + g.highBase;
}

// Only the part that grows with the level is scaled by 0.9; the base is added whole. A minor
// attribute at level 1 gives 3.6 + 10 = 13.6, so it is highlighted from 14.
float StorySc::HighlightFrom(int id, int level) {
    if (!ValidId(id)) return 0;
    const Growth& g = RowOf(id).growth;
    return 0.9f * static_cast<float>(g.highPerLevel * level) + g.highlightBase;
}

// Sets the total rather than adding to it, and only on the record in memory; Uplevel passes the
// new sum, while the reset, the confirmation and the destructor pass 0.
void StorySc::SetPendingRefund(int crystals) {
    if (player) player->pendingRedmanaRefund = crystals;
}
