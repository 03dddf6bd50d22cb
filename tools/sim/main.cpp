// vornstory-sim: the balance simulator. Plays explorations headless and prints one JSON line.
#include <iostream>
#include <string>

#include "BalanceSimulator.h"
#include "SimCharacter.h"
#include "SimOptions.h"
#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "engine/Json.h"

namespace {

double Mean(double sum, int count) { return count > 0 ? sum / count : 0; }

int Simulate(const SimOptions& options) {
    const std::string contentDir = options.contentDir.empty() ? VORN_SOURCE_CONTENT_DIR : options.contentDir;
    ContentLoader::Result loaded = ContentLoader::Load(contentDir);
    for (const std::string& fault : loaded.faults) std::cerr << fault << '\n';
    if (!loaded.content) return 1;
    const GameContent& content = *loaded.content;
    if (options.set >= static_cast<int>(content.enemySets.size())) {
        std::cerr << "no enemy set " << options.set << '\n';
        return 2;
    }
    const auto& templates = content.enemySets[static_cast<std::size_t>(options.set)].templates;
    if (options.templateIndex >= static_cast<int>(templates.size())) {
        std::cerr << "enemy set " << options.set << " has no template " << options.templateIndex << '\n';
        return 2;
    }
    SimCharacter character;
    if (auto error = character.Load(options.dataDir)) {
        std::cerr << *error << '\n';
        return 1;
    }

    std::string refused;
    int wins = 0, stalemates = 0;
    double turns = 0, battles = 0, mana = 0, damage = 0, seconds = 0;
    double hpLeft = 0, hpShareLeft = 0;  // over the runs won: did the enemy hurt the player?
    {
        BalanceSimulator simulator(content, contentDir, std::move(character), options.seed);
        for (int i = 0; i < options.runs; ++i) {
            const BalanceSimulator::Run run = simulator.Explore(options.set, options.templateIndex, options.maxSeconds);
            if (!run.refused.empty()) {
                refused = run.refused;
                break;
            }
            wins += run.won;
            stalemates += run.stalemate;
            turns += run.turns;
            battles += run.battlesWon;
            mana += run.mana;
            damage += run.damage;
            seconds += run.seconds;
            if (run.won) {
                hpLeft += run.hpLeft;
                hpShareLeft += run.hpMax > 0 ? run.hpLeft / run.hpMax : 0;
            }
        }
    }
    if (!refused.empty()) {
        std::cerr << refused << '\n';
        return 2;
    }

    const EnemyCreate& foe = templates[static_cast<std::size_t>(options.templateIndex)];
    engine::JsonObject line;
    line["set"] = options.set;
    line["template"] = options.templateIndex;
    line["enemy"] = foe.enemyName;
    line["hardId"] = foe.HardId;
    line["runs"] = options.runs;
    line["wins"] = wins;
    line["stalemates"] = stalemates;
    line["turns"] = static_cast<long long>(turns);
    line["meanTurns"] = Mean(turns, options.runs);
    line["meanBattlesWon"] = Mean(battles, options.runs);
    line["meanMana"] = Mean(mana, options.runs);
    line["meanDamage"] = Mean(damage, options.runs);
    line["meanSeconds"] = Mean(seconds, options.runs);
    line["meanHpLeftWon"] = Mean(hpLeft, wins);
    line["meanHpShareLeftWon"] = Mean(hpShareLeft, wins);
    std::cout << engine::Json::Write(line) << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    // Errors come before help: "--help --bogus" prints the error and the help on stderr and exits
    // with 2.
    if (auto error = options.Parse(argc, argv)) {
        std::cerr << *error << "\n\n" << SimOptions::Help();
        return 2;
    }
    if (options.help) {
        std::cout << SimOptions::Help();
        return 0;
    }
    return Simulate(options);
}
