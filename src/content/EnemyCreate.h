#pragma once
#include <string>

#include "content/enemyState.h"

// An enemy template: one kind of enemy, read-only content. Four names mark
// the tower keepers, which scale and drop loot by their own rules.
struct EnemyCreate {
    static constexpr const char* kSeniorElementKeeper = "元素管理者";
    static constexpr const char* kSeniorCrystalKeeper = "結晶管理者";
    static constexpr const char* kJuniorElementKeeper = "初階元素管理者";
    static constexpr const char* kJuniorCrystalKeeper = "初階結晶管理者";

    std::string enemyName;
    enemyState myState = enemyState::無;
    float enemyHp = 0;
    float enemySpeed = 0;
    float enemyAttack = 0;
    float manaDrop = 0;
    float defend = 0;
    float 暴擊概率 = 0;  // per cent, 0..100: the chance an attack is the special one
    std::string 一般攻擊的名字;
    std::string 特殊攻擊的名字;
    std::string enemyPic;  // content-relative picture
    int HardId = 0;        // 1..4 loot rarity; 9..12 the story bosses
};
