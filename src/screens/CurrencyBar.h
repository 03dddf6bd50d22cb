#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Control;
class Label;
class Scene;
}  // namespace engine

// A small bar of both currencies for a screen away from home: the player
// record's blue mana and red crystals in two chips with their icons, read
// when the screen opens. It holds the two amount labels; the scene owns them.
class CurrencyBar : public engine::Component {
public:
    CurrencyBar(engine::Label& bluemana, engine::Label& redmana) : bluemana_(bluemana), redmana_(redmana) {}

    // Lays the two chips side by side into `area` of `parent` (ids PREFIX/bluemana, PREFIX/redmana) and adds the bar.
    static CurrencyBar& Build(engine::Scene& scene, engine::Control& parent, engine::Rect area,
                              const std::string& prefix);

    void OnOpen() override;

private:
    engine::Label& bluemana_;
    engine::Label& redmana_;
};
