/*
 * Creates controls under a given parent and applies the shared palette and sizes to them. The two
 * public button shapes differ only in what they pass to StyledButton, so a change there reaches
 * both. The returned references let a caller adjust one control afterwards without affecting the
 * others.
 */
#include "screens/ScreenStyle.h"

engine::Image& ScreenStyle::Backdrop(engine::Control& parent, const std::string& id, const std::string& picture) {
    auto& image = parent.Make<engine::Image>(id, engine::Rect{0, 0, 720, 1280}, picture);
    // The picture is stretched to the full 720 x 1280 frame whatever its own proportions.
    image.preserveAspect = false;
    image.fill = kNight;
    return image;
}

engine::Control& ScreenStyle::Card(engine::Control& parent, const std::string& id, engine::Rect rect) {
    auto& card = parent.Make<engine::Control>(id, rect);
    card.fill = kCard;
    card.border = kCardEdge;
    card.cornerRadius = 22;
    return card;
}

engine::Label& ScreenStyle::Text(engine::Control& parent, const std::string& id, engine::Rect rect, std::string text,
                                 float size, engine::Align align) {
    auto& label = parent.Make<engine::Label>(id, rect, std::move(text), size);
    label.color = kText;
    label.align = align;
    // Text is centred vertically by default; a multi-line block that should begin at the top must
    // set this to Start afterwards, as the offline panel does.
    label.verticalAlign = engine::Align::Center;
    return label;
}

engine::Button& ScreenStyle::PrimaryButton(engine::Control& parent, const std::string& id, engine::Rect rect,
                                           std::string caption) {
    // The caption is two units larger than a secondary button's: 30 against 28.
    return StyledButton(parent, id, rect, std::move(caption), kBodySize + 2, kPrimaryButton, kPrimaryEdge);
}

engine::Button& ScreenStyle::SecondaryButton(engine::Control& parent, const std::string& id, engine::Rect rect,
                                             std::string caption) {
    return StyledButton(parent, id, rect, std::move(caption), kBodySize, kSecondaryButton, kSecondaryEdge);
}

engine::Button& ScreenStyle::StyledButton(engine::Control& parent, const std::string& id, engine::Rect rect,
                                          std::string caption, float size, engine::Color fill, engine::Color edge) {
    auto& button = parent.Make<engine::Button>(id, rect, std::move(caption), size);
    button.tint = fill;
    button.border = edge;
    button.Caption().color = kButtonText;
    // The disabled colours are set up front, so a screen that disables the button need not restyle
    // it.
    button.disabledTint = kDisabledButton;
    button.disabledCaption = kDisabledText;
    return button;
}
