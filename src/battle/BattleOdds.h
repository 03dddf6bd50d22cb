#pragma once
#include <vector>

struct EnemyCreate;
struct MagicMaterial;

// How a run against one enemy template is likely to go for the player as they stand, for the place's
// difficulty cards: the player's best press (by the auto battle's PressStrength, through the player's
// power and the enemy's defence) against the enemy's HP gives the player's turns to win a battle; the
// enemy's mean hit (through half the stamina) against the player's HP gives the enemy's turns to win
// the run; the two speeds turn the one into the other. A plain estimate: chances, states, passives and
// souls are left out. It owns nothing.
class BattleOdds {
public:
    enum class Mark { Easy, Even, Hard };

    struct Player {
        float hp = 0, power = 0, speed = 0, stamina = 0;
        std::vector<const MagicMaterial*> attacks;  // the normal attack and the equipped skills; empty entries allowed
    };

    // Easy when the player would last at least kEasyMargin times the enemy hits the run takes; Hard when
    // not even once.
    static constexpr float kEasyMargin = 2;

    static Mark Judge(const Player& player, const EnemyCreate& enemy, int battles);
    // "輕鬆", "勢均力敵" or "困難".
    static const char* Text(Mark mark);
    // The damage of the player's best press against the enemy, at least 1.
    static float BestStrike(const Player& player, const EnemyCreate& enemy);
};
