#include "screens/HelpTopics.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<HelpTopic, 20> kTopics{{
    {"bluemana", "瑪娜",
     "最常用的藍色貨幣。\n"
     "取得：打倒敵人（幸運越高越多）、\n點主畫面的泡泡、修煉的MANA提煉、\n看廣告、合成出重複的技能。\n"
     "用途：提升修煉等級、解鎖靈魂欄位、\n擲藍色靈魂骰。"},
    {"redcrystal", "紅晶",
     "稀有的紅色結晶，是凝固的時間。\n"
     "取得：四月初在世界樹挑戰首領，\n造成的傷害越多，得到越多；\n合成出稀有的重複技能也會換得。\n"
     "用途：時間倒轉、重新創造角色時，\n用來解放屬性的極限，擲出更高的屬性；\n也能擲紅色靈魂骰。"},
    {"skill-cost", "技能的MP消耗",
     "「MP:」後是每次施放固定消耗的MP。\n"
     "括號裡的百分比是另外再消耗的：\n戰鬥中最大MP的這個比例。\n例如最大MP 1000、(2%)，就再多耗20。\n"
     "MP不夠時，按鈕會變暗，無法施放。"},
    {"skill-passive", "被動技能",
     "被動技能不用按：\n裝備後，每場戰鬥一開始就自動生效，\n所以這個按鈕不能按下。"},
    {"skill-empty", "空的技能欄",
     "這一欄還沒有裝備技能。\n回到主畫面打開「技能書」，\n最多可以裝備三個技能。"},
    {"skill-無", "無屬性技能", "沒有相剋：對任何敵人都造成一般傷害。"},
    {"skill-火", "火屬性技能", "對風屬性敵人造成1.5倍傷害。\n對水屬性敵人只有0.75倍。"},
    {"skill-水", "水屬性技能", "對火屬性敵人造成1.5倍傷害。\n對土屬性敵人只有0.75倍。"},
    {"skill-風", "風屬性技能", "對土屬性敵人造成1.5倍傷害。\n對火屬性敵人只有0.75倍。"},
    {"skill-土", "土屬性技能", "對水屬性敵人造成1.5倍傷害。\n對風屬性敵人只有0.75倍。"},
    {"skill-光", "光屬性技能", "對暗屬性敵人造成1.5倍傷害。"},
    {"skill-暗", "暗屬性技能", "對光屬性敵人造成1.5倍傷害。"},
    {"enemy-無", "無屬性敵人", "沒有弱點也沒有抗性：任何技能都造成一般傷害。"},
    {"enemy-火", "火屬性敵人",
     "怕水屬性技能：傷害1.5倍。\n風屬性技能對它只有0.75倍。\n打倒它有機會掉落火屬性材料。"},
    {"enemy-水", "水屬性敵人",
     "怕土屬性技能：傷害1.5倍。\n火屬性技能對它只有0.75倍。\n打倒它有機會掉落水屬性材料。"},
    {"enemy-風", "風屬性敵人",
     "怕火屬性技能：傷害1.5倍。\n土屬性技能對它只有0.75倍。\n打倒它有機會掉落風屬性材料。"},
    {"enemy-土", "土屬性敵人",
     "怕風屬性技能：傷害1.5倍。\n水屬性技能對它只有0.75倍。\n打倒它有機會掉落土屬性材料。"},
    {"enemy-光", "光屬性敵人", "怕暗屬性技能：傷害1.5倍。\n打倒它有機會掉落光屬性材料。"},
    {"enemy-暗", "暗屬性敵人", "怕光屬性技能：傷害1.5倍。\n打倒它有機會掉落暗屬性材料。"},
    {"enemy-BOSS", "世界樹的首領",
     "沒有屬性相剋：任何技能都造成一般傷害。\n這一戰造成的傷害越多，得到的紅晶越多。"},
}};

}  // namespace

std::span<const HelpTopic> HelpTopics::All() { return kTopics; }

const HelpTopic* HelpTopics::Find(std::string_view key) {
    const auto* found = std::find_if(kTopics.begin(), kTopics.end(), [key](const HelpTopic& t) { return t.key == key; });
    // The pointer leads into the static table, so callers may keep it and must not free it.
    return found == kTopics.end() ? nullptr : found;
}

// The element's name must match the end of a key in the table exactly, or Find returns nullptr.
std::string HelpTopics::SkillElement(magicState element) { return "skill-" + std::string(magicStateName(element)); }

// The prefix keeps the two views of an element apart: "skill-火" tells what fire does well against,
// "enemy-火" what hurts a fire enemy.
std::string HelpTopics::EnemyElement(enemyState element) { return "enemy-" + std::string(enemyStateName(element)); }
