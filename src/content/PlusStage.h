#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "content/EnumNames.h"

// What a passive skill does when a battle starts; its amount is the skill's
// plusPercent (a percentage or a count, depending on the effect).
enum class PlusStage : std::int32_t {
    皆非 = 0,
    熟練度 = 1,
    反應 = 2,
    幸運 = 3,
    Hp = 4,
    Mp = 5,
    Hp和Mp = 6,
    無屬性以外強化 = 7,
    敵人有異常時攻擊加成 = 8,
    四維加成 = 9,
    火屬性加成 = 10,
    水屬性加成 = 11,
    風屬性加成 = 12,
    土屬性加成 = 13,
    光屬性加成 = 14,
    暗屬性加成 = 15,
    無屬性加成 = 16,
    Hp恢復 = 17,
    Mp恢復 = 18,
    HP和Mp恢復 = 19,
    孑然一身 = 20,
    分裂連擊 = 21,
    守護者之怒 = 22,
    時之匣 = 23,
    異常破壞 = 24,
    異常賦予 = 25,
};

inline constexpr std::array<std::pair<PlusStage, std::string_view>, 26> kPlusStageNames{{
    {PlusStage::皆非, "皆非"},
    {PlusStage::熟練度, "熟練度"},
    {PlusStage::反應, "反應"},
    {PlusStage::幸運, "幸運"},
    {PlusStage::Hp, "Hp"},
    {PlusStage::Mp, "Mp"},
    {PlusStage::Hp和Mp, "Hp和Mp"},
    {PlusStage::無屬性以外強化, "無屬性以外強化"},
    {PlusStage::敵人有異常時攻擊加成, "敵人有異常時攻擊加成"},
    {PlusStage::四維加成, "四維加成"},
    {PlusStage::火屬性加成, "火屬性加成"},
    {PlusStage::水屬性加成, "水屬性加成"},
    {PlusStage::風屬性加成, "風屬性加成"},
    {PlusStage::土屬性加成, "土屬性加成"},
    {PlusStage::光屬性加成, "光屬性加成"},
    {PlusStage::暗屬性加成, "暗屬性加成"},
    {PlusStage::無屬性加成, "無屬性加成"},
    {PlusStage::Hp恢復, "Hp恢復"},
    {PlusStage::Mp恢復, "Mp恢復"},
    {PlusStage::HP和Mp恢復, "HP和Mp恢復"},
    {PlusStage::孑然一身, "孑然一身"},
    {PlusStage::分裂連擊, "分裂連擊"},
    {PlusStage::守護者之怒, "守護者之怒"},
    {PlusStage::時之匣, "時之匣"},
    {PlusStage::異常破壞, "異常破壞"},
    {PlusStage::異常賦予, "異常賦予"},
}};

constexpr std::optional<PlusStage> PlusStageFromName(std::string_view name) {
    return EnumNames::FromName(kPlusStageNames, name);
}
constexpr std::string_view PlusStageName(PlusStage value) { return EnumNames::NameOf(kPlusStageNames, value); }
