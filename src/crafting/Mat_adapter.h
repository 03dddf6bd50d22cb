#pragma once
#include <array>
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
}
class ButtonMaterial;
class Player_materials;
class PlayerSys;

// Fills the crafting screen when it opens: the player's portrait in the look
// they chose and each of the 35 material buttons' stock from the inventory.
// It holds the two records (found when the screen opens), the portrait image
// with its two pictures and the buttons in material-number order, which the
// screen supplies.
class Mat_adapter : public engine::Component {
public:
    static constexpr int kButtons = 35;

    Player_materials* pmat = nullptr;
    PlayerSys* player = nullptr;
    engine::Image* portrait = nullptr;
    std::string male;
    std::string female;
    std::array<ButtonMaterial*, kButtons> buttons{};

    // Runs before the buttons' own set-up, which shows the counts copied here.
    void OnOpen() override;
};
