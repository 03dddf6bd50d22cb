#pragma once
#include <string>

namespace engine {
class Control;
class Scene;
}  // namespace engine

// The feedback screen as a panel over the title: a card with the name and
// message fields, the send button, the notice of how the send went and the
// close button, driven by content_Reply. Hidden until opened.
class FeedbackPanel {
public:
    // Returns the panel (a full-screen shade); showing it opens the feedback screen.
    static engine::Control& Build(engine::Scene& scene, const std::string& formUrl);
};
