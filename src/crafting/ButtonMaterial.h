#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine
struct CompoundMaterial;
class CompoundManager;
class Player_materials;

// One material's button on the crafting screen: shows the material's name and
// stock (or "???" when none is held), puts the material into the slot the
// player chose, and spends one item of it per draw. It holds the material
// record, the screen's controller and its view (the button and two labels),
// bound when the screen is built; the inventory is found when the screen opens.
class ButtonMaterial : public engine::Component {
public:
    // The controls of one material: its button, the button's caption (the name) and the stock label.
    struct View {
        engine::Button& mybut;
        engine::Label& mytext;
        engine::Label& AmountText;

        // The button of material `number` under `root`, with its parts.
        static View Bind(engine::Control& root, int number);
    };

    ButtonMaterial(const CompoundMaterial& material, CompoundManager& manager, const View& view)
        : myMaterial(&material), manager_(manager), view_(view) {}

    const CompoundMaterial* myMaterial;
    int Amount = 0;
    engine::Color green;
    engine::Color normal;
    // How a normal-tinted button looks while it cannot be tapped (no stock); a slotted one stays green.
    engine::Color dimmed;

    // Set-up, after Mat_adapter has copied the counts: finds the inventory, then shows the stock.
    void OnOpen() override;
    // Puts this material into the slot the controller's slotid names.
    void ClickMyself();
    void ChangeColor(bool isnormal);
    // One item used up by a draw: saved, then the stock label shows what is left.
    void SlotCompound();
    void DecreaseAmountandSave();
    const View& Controls() const { return view_; }

private:
    // The look of set-up: the name and "-N-   " while any is held, else "???", an empty label and no taps.
    void ShowStock();

    CompoundManager& manager_;
    View view_;
    Player_materials* pmat_ = nullptr;
};
