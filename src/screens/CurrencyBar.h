#pragma once
#include "engine/Component.h"

namespace engine {
class Label;
}
class PlayerSys;

// A screen's small currency bar: the player's blue mana and red crystals as
// the record holds them, shown when the screen opens and again on Refresh
// (the crafting screen refreshes after every draw, as a duplicate converts
// into both). Holds the two labels the screen supplies; the record is found
// when the screen opens.
class CurrencyBar : public engine::Component {
public:
    CurrencyBar(engine::Label& bluemana, engine::Label& redmana) : bluemana_(bluemana), redmana_(redmana) {}

    void OnOpen() override;
    void Refresh();

private:
    engine::Label& bluemana_;
    engine::Label& redmana_;
    PlayerSys* player_ = nullptr;
};
