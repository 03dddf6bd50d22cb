#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Control;
class Engine;
class Label;
class Scene;
}  // namespace engine

// A screen part: the help tip a newcomer gets by a long press on a control
// that explains itself (a currency, an element badge, a skill's cost). It
// shows a card with the topic's title and words from HelpTopics next to the
// control, over a clear shade that takes the next tap anywhere to close it,
// so that tap acts on nothing else. One per screen, built on the first call of
// Of; it owns nothing but references to its controls, which its screen's tree owns.
class HelpTip : public engine::Component {
public:
    // The key of the topic to explain at the moment of the long press ("" for none).
    using Topic = std::function<std::string()>;

    static constexpr float kWidth = 460;
    static constexpr float kMargin = 16;   // the card keeps this far from the screen's edges
    static constexpr float kGap = 14;      // between the control and the card

    explicit HelpTip(engine::Scene& scene);

    // The screen's help tip, built on the first call.
    static HelpTip& Of(engine::Scene& scene);

    // A long press on `control` explains `key`.
    void Attach(engine::Control& control, std::string_view key);
    void Attach(engine::Control& control, Topic topic);
    // The currencies' controls named PREFIX + "bluemana" / "redmana" + PART under `root` explain
    // blue mana and red crystals; a screen lacking one is a layout fault caught by its tests.
    void AttachCurrencies(engine::Control& root, std::string_view prefix, std::string_view part);
    // Opens the card for `key` beside `near`; false (nothing shown) for a key without words.
    bool Show(std::string_view key, const engine::Control& near);
    void Close();
    bool Shown() const;

    // Where a card of that height goes for a control at `near`: under it if there is room, else
    // above it, and always whole on the screen.
    static engine::Rect Place(engine::Rect near, float height);

private:
    engine::Engine& engine_;
    engine::Control& shade_;
    engine::Control& card_;
    engine::Label& title_;
    engine::Label& body_;
    engine::Label& hint_;
};
