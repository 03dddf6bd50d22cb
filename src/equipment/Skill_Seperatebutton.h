#pragma once
#include <cstdint>
#include <optional>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine
struct MagicMaterial;
class Magic_adapter;

// One entry of the skill book's list: the button of one skill (content data),
// captioned with the skill's name while the player owns it, "？" and
// untappable otherwise, so the book shows how many skills are still to find.
// It holds its button and, for a skill with a record, the marks drawn on it;
// the scene owns them. The book copies the owned flag into `amount` before
// the entry's own set-up.
class Skill_Seperatebutton : public engine::Component {
public:
    // The parts drawn on the button of an entry whose skill has a record.
    struct Marks {
        // Shown only while the skill is owned, like the caption.
        engine::Image& elementIcon;
        engine::Label& classMark;
        // Shown while the skill is in a slot.
        engine::Label& equippedMark;
        // Shown while the skill is new at this visit of the book and not in a slot.
        engine::Label& newMark;

        // The parts of `button`: its id followed by "_element", "_class", "_equipped" and "_new".
        static Marks Bind(engine::Button& button);
    };

    // Binds the marks of `button` when the skill has a record.
    Skill_Seperatebutton(Magic_adapter& book, const MagicMaterial* skill, engine::Button& button);

    const MagicMaterial* mymagic;
    engine::Label& mytext;
    std::int32_t amount = 0;
    engine::Button& myself;
    // Present exactly when mymagic is: an entry without a record shows only its "？".
    const std::optional<Marks> marks;
    // The caption of an entry whose skill is not owned, and the caption's colours.
    static constexpr const char* kUnknown = "？";
    engine::Color nameColor = engine::Color::Rgb(0xF2F4FA);
    engine::Color unknownColor = engine::Color::Rgb(0x6F7C9C);

    // The entry's set-up; the scene adds the book first, so the owned flags are in by now.
    void OnOpen() override { CheckSlot(); }
    // A tap on the entry: the book shows and picks its skill.
    void ClickmySelf();
    // The caption rule: the skill's name while owned, else "？" and not tappable.
    void CheckSlot();
    void SetNew(bool isNew);
    bool IsNew() const { return new_; }
    // The body colour, tappable or not: an equipped entry shows its tint while it is disabled.
    void SetTint(engine::Color color);

private:
    Magic_adapter& book_;
    bool new_ = false;
};
