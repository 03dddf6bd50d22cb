#include "growth/PlayerAdapter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Flowchart.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/ViewBinding.h"
#include "navigation/LoadingSc.h"
#include "records/PlayerSys.h"
#include "records/Saturating.h"
#include "records/Soul_system.h"
#include "services/AdvertPayouts.h"
#include "time/GameCalendar.h"

namespace {

// What the calendar label shows when the screen opens without a player record.
constexpr const char* kNoRecordPeriod = "1月\n下旬";
constexpr const char* kEnding = "<結局>";

// Replay button i is shown once Gevent is above its threshold.
constexpr std::array<int, PlayerAdapter::kStoryButtons> kChapterReached{0, 2, 4, 6};

void Show(engine::Label* label, const std::string& text) { label->SetText(text); }

std::string Boosted(int value, const std::string& suffix) {
    return engine::NumberText::Grouped(value) + "<color=yellow>" + suffix + "</color>";
}

using LabelField = engine::Label* PlayerAdapter::Labels::*;
constexpr LabelField kLabelFields[] = {
    &PlayerAdapter::Labels::Bluemana, &PlayerAdapter::Labels::Redmana, &PlayerAdapter::Labels::name,
    &PlayerAdapter::Labels::Hp,       &PlayerAdapter::Labels::Mp,      &PlayerAdapter::Labels::耐力,
    &PlayerAdapter::Labels::反應,     &PlayerAdapter::Labels::熟練度,  &PlayerAdapter::Labels::幸運,
    &PlayerAdapter::Labels::timeSet,  &PlayerAdapter::Labels::Target_tips, &PlayerAdapter::Labels::getmanaTips,
};

}  // namespace

const std::array<const char*, 12> PlayerAdapter::kLabelIds{
    "home/bluemana", "home/redmana", "home/name", "home/hp",   "home/mp",     "home/stamina",
    "home/speed",    "home/power",   "home/luk",  "home/time", "home/target", "home/ad_preview",
};

PlayerAdapter::Labels PlayerAdapter::Labels::Bind(engine::Control& root) {
    static_assert(std::size(kLabelFields) == std::tuple_size_v<decltype(kLabelIds)>);
    Labels labels{};
    for (std::size_t i = 0; i < kLabelIds.size(); ++i)
        labels.*kLabelFields[i] = &engine::BoundControl<engine::Label>(root, kLabelIds[i]);
    return labels;
}

PlayerAdapter::Hub PlayerAdapter::Hub::Bind(engine::Control& root, engine::Flowchart& flowchart) {
    using engine::BoundControl;
    return {BoundControl<engine::Image>(root, "home/figure"),
            {BoundControl<engine::Control>(root, "home/story-1"), BoundControl<engine::Control>(root, "home/story-2"),
             BoundControl<engine::Control>(root, "home/story-3"), BoundControl<engine::Control>(root, "home/story-4")},
            flowchart};
}

void PlayerAdapter::OnOpen() {
    AdvertPayouts::Summon(GetEngine()).SetAfterBlueMana([](engine::Engine& engine) {
        if (PlayerAdapter* home = engine.Find<PlayerAdapter>()) home->ManaUI();
    });
    OnEnable();
    FindRecords();
    if (player) player->readStoryID = 0;  // the story screen, entered later without a replay, runs its normal flow
    if (!player) {
        Show(ui.timeSet, kNoRecordPeriod);
        return;
    }
    金錢和時間UI();
    玩家屬性();
    ShowTarget();
    SetStoryBut();
}

void PlayerAdapter::OnEnable() {
    FindRecords();
    CheckSoul();
}

void PlayerAdapter::FindRecords() {
    soul = GetEngine().Find<Soul_system>();
    player = GetEngine().Find<PlayerSys>();
}

void PlayerAdapter::金錢和時間UI() {
    if (!player) return;
    ShowLook();
    ShowCurrencies();
    ShowPeriod();
    OfferFirstTip();
}

void PlayerAdapter::玩家屬性() {
    CheckSoul();
    if (!player) return;
    Show(ui.name, player->name.empty() ? "?" : player->name);
    Show(ui.Hp, "HP " + Boosted(player->Hp, statestring[0]));
    Show(ui.Mp, "MP " + Boosted(player->Mp, statestring[1]));
    const std::array<engine::Label*, 4> bare{ui.耐力, ui.反應, ui.熟練度, ui.幸運};
    const std::array<int, kAttributes> values = Attributes();
    for (std::size_t i = 0; i < bare.size(); ++i) Show(bare[i], Boosted(values[i + 2], statestring[i + 2]));
}

void PlayerAdapter::CheckSoul() {
    std::fill(pluspercent.begin(), pluspercent.end(), 0.0f);
    if (soul) {
        const std::array<std::pair<int, int>, 3> slots{
            {{soul->Soul1, soul->Soul1_}, {soul->Soul2, soul->Soul2_}, {soul->Soul3, soul->Soul3_}}};
        // Kinds 0 (locked) and 1 (empty) add nothing; two slots of one kind add up.
        for (const auto& [kind, value] : slots)
            if (kind >= kFirstBonusKind && static_cast<std::size_t>(kind) < pluspercent.size())
                pluspercent[static_cast<std::size_t>(kind)] += static_cast<float>(value);
    }
    const std::array<int, kAttributes> values = Attributes();
    for (int i = 0; i < kAttributes; ++i)
        statestring[static_cast<std::size_t>(i)] = player ? Suffix(i, values[static_cast<std::size_t>(i)]) : "";
}

std::string PlayerAdapter::Suffix(int attribute, int base) const {
    const auto kind = static_cast<std::size_t>(attribute + kFirstBonusKind);
    const float percent = kind < pluspercent.size() ? pluspercent[kind] : 0.0f;
    if (percent == 0) return "";
    // Single precision throughout, as the bonus is applied in play.
    const float b = static_cast<float>(base);
    const float boosted = b + std::trunc(percent * b / 100.0f);
    if (boosted >= kBoostCap) return "(MAX)";
    return "(" + engine::NumberText::Grouped(static_cast<std::int64_t>(boosted)) + ")";
}

std::array<int, PlayerAdapter::kAttributes> PlayerAdapter::Attributes() const {
    if (!player) return {};
    return {player->Hp, player->Mp, player->Stamina, player->Speed, player->Power, player->Luk};
}

void PlayerAdapter::UIset() {
    玩家屬性();
    if (!player) return;
    ShowCurrencies();
    ShowPeriod();
    OfferFirstTip();
    AD_getmanaTips();
}

void PlayerAdapter::ManaUI() {
    if (player) Show(ui.Bluemana, engine::NumberText::Grouped(player->Bluemana));
}

void PlayerAdapter::ManaUpdate() {
    if (player) ShowCurrencies();
}

void PlayerAdapter::ShowCurrencies() {
    Show(ui.Bluemana, engine::NumberText::Grouped(player->Bluemana));
    Show(ui.Redmana, engine::NumberText::Grouped(player->Redmana));
}

void PlayerAdapter::ShowPeriod() {
    // A period outside the calendar leaves the label as it is.
    if (auto label = GameCalendar::PeriodLabel(player->Timeline)) Show(ui.timeSet, std::string(*label));
}

void PlayerAdapter::ShowTarget() {
    if (!player) return;
    if (player->Gevent == 7) Show(ui.Target_tips, kEnding);
    else if (targetWording) Show(ui.Target_tips, targetWording(player->Gevent));
}

void PlayerAdapter::OfferFirstTip() {
    if (player->Timeline != 0 || player->RebirthTime != 1 || player->Tips != 0) return;
    // Refreshes come often (every bubble, every training payout): a tip on screen is not started twice.
    engine::Flowchart& fc = Controls().fc;
    if (!fc.IsRunning(kTipBlock)) fc.ExecuteBlock(kTipBlock);
}

float PlayerAdapter::AdvertMana(int L_mana) {
    return (static_cast<float>(L_mana) * 1000.0f + 1000.0f) * 1.5f + 500.0f;
}

std::string PlayerAdapter::GeneralNumber(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void PlayerAdapter::AD_getmanaTips() {
    if (!player) return;
    Show(ui.getmanaTips, "目前可得：<color=#66B3FF>" + GeneralNumber(AdvertMana(player->L_mana)) + "</color>。");
}

void PlayerAdapter::SetStoryBut() {
    if (!player) return;
    for (std::size_t i = 0; i < kChapterReached.size(); ++i)
        Controls().read_storybut[i].get().SetVisible(player->Gevent > kChapterReached[i]);
}

void PlayerAdapter::ReadStory(int id) {
    if (!player) return;
    player->readStoryID = id;
    // Not saved: the request lives only until the story screen has played it.
    if (LoadingSc* loader = GetEngine().Find<LoadingSc>()) loader->Gosecne(LoadingSc::kStoryScreen);
}

void PlayerAdapter::TipsUp() {
    if (!player) return;
    AddCapped(player->Tips, 1);
    player->Savestate();
}

void PlayerAdapter::JumpTime() {
    if (!player) return;
    player->Timeline = GameCalendar::kLastPeriod;
    Show(ui.timeSet, std::string(*GameCalendar::PeriodLabel(GameCalendar::kLastPeriod)));
    player->Savestate();
    // A boss beaten (or a boss run ended) whose chapter has not been told leads on to that chapter:
    // lowering the stage instead would bring back a boss the player has already felled.
    if (LoadingSc::ChapterDue(*player))
        if (LoadingSc* loader = GetEngine().Find<LoadingSc>()) loader->Gosecne(LoadingSc::kStoryScreen);
}

void PlayerAdapter::ShowLook() {
    if (player) Controls().OriginSp.SetSource(player->gender != 0 ? female : male);
}
