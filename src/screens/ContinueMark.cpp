#include "screens/ContinueMark.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Flowchart.h"
#include "engine/Label.h"

ContinueMark::ContinueMark(const engine::Flowchart& flowchart, engine::Label& mark) : flowchart_(flowchart), mark_(mark) {
    mark_.SetVisible(false);
}

double ContinueMark::Phase() const {
    return std::fmod(GetEngine().Time().time - since_, kLitSeconds + kDarkSeconds);
}

bool ContinueMark::Lit() const {
    if (!flowchart_.WaitsForNext()) return false;
    // A wait that began this frame is lit at once.
    return !waiting_ || GetEngine().Unobserved() || Phase() < kLitSeconds;
}

void ContinueMark::Update() {
    // Where nothing watches the mark is for no one: it sleeps until the engine is watched (which wakes it).
    if (GetEngine().Unobserved() && Sleep()) return;
    const bool waits = flowchart_.WaitsForNext();
    if (waits && !waiting_) since_ = GetEngine().Time().time;
    waiting_ = waits;
    if (mark_.Visible() != Lit()) mark_.SetVisible(Lit());
}

std::optional<double> ContinueMark::DueIn() const {
    if (!waiting_ || GetEngine().Unobserved()) return std::nullopt;
    const double phase = Phase();
    return phase < kLitSeconds ? kLitSeconds - phase : kLitSeconds + kDarkSeconds - phase;
}

bool ContinueMark::Resting() const { return waiting_ == flowchart_.WaitsForNext() && mark_.Visible() == Lit(); }
