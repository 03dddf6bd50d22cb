#pragma once
#include <array>
#include <string>

#include "battle/BattleView.h"
#include "content/MagicMaterial.h"
#include "engine/Component.h"

class PlayerSys;
class Soul_system;

// The player on the battle screen. When the screen opens it turns the player
// record and the three soul slots into the character's battle values and shows
// the portrait of the chosen look; it labels the four action buttons of its view with the
// skills the controller chose; during the battle it holds the player's ten
// state counters and counts them down each turn. It owns none of the records
// or controls it points at.
class Player_battleScene : public engine::Component {
public:
    static constexpr int kAttributeCap = 9'999'999;

    float MaxHp = 0;
    float MaxMp = 0;
    float plusHp = 0;
    float plusMp = 0;
    float 耐力生命 = 0;
    float 反應施法速度 = 0;
    float 熟練度魔法威力 = 0;
    float 幸運增加敵人mana掉落 = 0;
    const MagicMaterial* Slot0 = nullptr;
    const MagicMaterial* SlotA = nullptr;
    const MagicMaterial* SlotB = nullptr;
    const MagicMaterial* SlotC = nullptr;
    int 過熱 = 0;
    int 風速 = 0;
    int 呼吸困難 = 0;
    int 護盾小 = 0;
    int 護盾中 = 0;
    int 護盾大 = 0;
    int 光能 = 0;
    int 超速 = 0;
    int 光靈 = 0;
    int 搶奪 = 0;
    std::string male;    // portrait pictures of the two looks
    std::string female;
    PlayerSys* player = nullptr;
    Soul_system* soul = nullptr;
    // Its playerpic, boyPic and girlPic, and the action buttons whose captions it writes; all null
    // until SetView.
    BattleView view{};
    std::array<float, 8> pluspercent{};  // soul bonus in percent, by soul kind

    // The ten buff counters in the order of the player status text, each with its name there.
    struct Buff {
        const char* name;
        int Player_battleScene::*counter;
    };
    static constexpr std::array<Buff, 10> kBuffs{{{"過熱", &Player_battleScene::過熱},
                                                  {"風速", &Player_battleScene::風速},
                                                  {"呼吸困難", &Player_battleScene::呼吸困難},
                                                  {"護盾小", &Player_battleScene::護盾小},
                                                  {"護盾中", &Player_battleScene::護盾中},
                                                  {"護盾大", &Player_battleScene::護盾大},
                                                  {"光能", &Player_battleScene::光能},
                                                  {"超速", &Player_battleScene::超速},
                                                  {"光靈", &Player_battleScene::光靈},
                                                  {"搶奪", &Player_battleScene::搶奪}}};

    void OnOpen() override { SetStatus(); }
    // Takes the bound view of the screen; the screen calls it before it opens.
    void SetView(const BattleView& bound) { view = bound; }

    // The battle values from the records and souls, and the portrait.
    void SetStatus();
    // The captions of the four action buttons from Slot0 (the controller's normal attack) and the slots.
    void Setbut(const MagicMaterial* normalAttack);
    // The start-of-turn countdown of every counter but 超速.
    void AbnormalReduce();

private:
    // The caption of action button `index` (0 the normal attack, 1..3 the slots).
    engine::Label& Caption(int index);
};
