#pragma once
#include "engine/Component.h"

namespace engine {
class Control;
class Label;
}  // namespace engine

// Shows the engine's one-time notices for the player (a damaged save that was
// recovered, say) in a small panel over the screen until the player closes it.
class NoticeOverlay : public engine::Component {
public:
    NoticeOverlay(engine::Control& panel, engine::Label& text) : panel_(panel), text_(text) {}

    void OnOpen() override { ShowPending(); }
    void Update() override { ShowPending(); }
    void Close();

private:
    void ShowPending();

    engine::Control& panel_;
    engine::Label& text_;
};
