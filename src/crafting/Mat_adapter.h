#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Control;
class Image;
}  // namespace engine
class ButtonMaterial;
class Player_materials;
class PlayerSys;

// Fills the crafting screen when it opens: the player's portrait in the look
// they chose and each of the 35 material buttons' stock from the inventory.
// It holds the two records (found when the screen opens), the portrait image
// (bound when the screen is built) with its two pictures and the buttons in
// material-number order, which the screen supplies.
class Mat_adapter : public engine::Component {
public:
    static constexpr int kButtons = 35;

    // The control the adapter drives.
    struct View {
        engine::Image& portrait;

        // The crafting screen's portrait under `root`.
        static View Bind(engine::Control& root);
    };

    // Once, when the screen is built, before it opens.
    void Bind(const View& view) { view_.emplace(view); }

    Player_materials* pmat = nullptr;
    PlayerSys* player = nullptr;
    std::string male;
    std::string female;
    std::array<ButtonMaterial*, kButtons> buttons{};

    // Runs before the buttons' own set-up, which shows the counts copied here.
    void OnOpen() override;

private:
    std::optional<View> view_;
};
