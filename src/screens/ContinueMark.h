#pragma once
#include <optional>

#include "engine/Component.h"

namespace engine {
class Flowchart;
class Label;
}  // namespace engine

// The dialogue box's "go on" mark: the ▼ at the box's lower right, shown once a line stands whole and
// the flowchart waits for the tap, blinking so it catches the eye; hidden while a line types out, while
// answers are offered and when nothing is said. It owns nothing; the mark and the flowchart are the
// screen's. Where nothing watches the screen it sleeps, and stays lit instead of blinking once woken.
class ContinueMark : public engine::Component {
public:
    static constexpr double kLitSeconds = 0.6;
    static constexpr double kDarkSeconds = 0.4;

    ContinueMark(const engine::Flowchart& flowchart, engine::Label& mark);

    void Update() override;
    std::optional<double> DueIn() const override;
    bool Resting() const override;

private:
    // Whether the mark belongs on screen this moment.
    bool Lit() const;
    // Seconds into the blink since the flowchart began to wait.
    double Phase() const;

    const engine::Flowchart& flowchart_;
    engine::Label& mark_;
    bool waiting_ = false;
    double since_ = 0;
};
