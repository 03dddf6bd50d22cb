#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/LocalClock.h"

namespace engine {
class Engine;
}

// What this run of the game remembers of spent tower attempts whose stamp lay more than a day ahead
// of the clock: for each tower file's stage, that stamp and the run's own time (the frame clock's
// unscaled seconds) when it first saw it so far ahead, from which the attempt's hour then counts.
// The run's own time, not the device clock: while the clock stands that far behind it cannot be
// trusted, and turning it forward again must not count. Kept across screens for the rest of the run
// and never saved: the attempt file keeps its stamp, so turning the clock back never moves the start
// of an hour back with it, while a stamp left by a clock once set far ahead costs at most an hour.
class TowerAheadMemory : public engine::Component {
public:
    // The run's one memory: the kept one, or a new one kept from now on.
    static TowerAheadMemory& Summon(engine::Engine& engine);

    // The run's time when it first saw `stamp` of the stage named `stage` more than a day ahead:
    // `runSeconds` the first time it asks about that stamp, the same answer after that.
    double FirstSeen(const std::string& stage, const engine::DateTime& stamp, double runSeconds);

private:
    struct Sighting {
        engine::DateTime stamp;
        double seen;
    };
    std::map<std::string, Sighting> sightings_;
};
