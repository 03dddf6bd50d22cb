#pragma once
#include "engine/Component.h"

#include <string>

namespace engine {
class Image;
class Label;
}
class PlayerSys;
class Soul_system;

// The home screen's controller: shows the character in the chosen look, the
// name, the six attributes and both currencies from the player record.
class PlayerAdapter : public engine::Component {
public:
    struct Labels {
        engine::Label* Bluemana;
        engine::Label* Redmana;
        engine::Label* name;
        engine::Label* Hp;
        engine::Label* Mp;
        engine::Label* 耐力;
        engine::Label* 反應;
        engine::Label* 熟練度;
        engine::Label* 幸運;
    };

    explicit PlayerAdapter(Labels labels) : ui(labels) {}

    void OnOpen() override;
    // The name and the six attribute labels.
    void 玩家屬性();
    // The blue mana and red crystal labels.
    void ManaUpdate();
    // The blue mana label only (training pays it every 30 seconds).
    void ManaUI();
    // Everything a change of the record can touch: attributes, currencies.
    void UIset();
    // The character figure of the chosen look.
    void ShowLook();

    Labels ui;
    std::string male, female;           // the figures of the two looks
    engine::Image* OriginSp = nullptr;  // the figure the look is shown in
    PlayerSys* player = nullptr;
    Soul_system* soul = nullptr;
};
