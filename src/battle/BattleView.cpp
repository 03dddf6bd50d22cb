#include "battle/BattleView.h"

#include <string_view>

#include "engine/ViewBinding.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollBar.h"

namespace {

// A bare control of kind T under `root`.
template <class T>
T& Plain(engine::Control& root, const char* id, engine::Rect rect = {}) {
    return root.Make<T>(id, rect);
}

}  // namespace

void BattleView::BuildPlain(engine::Control& root) {
    using Id = BattleView::Id;
    Plain<engine::Control>(root, Id::battleScene);
    for (const char* id : {Id::battleText, Id::enemyHptext, Id::abnormalText, Id::playerAbnormalText, Id::playerHptext,
                           Id::playerMptext, Id::endgameText})
        Plain<engine::Label>(root, id);
    for (const char* id : {Id::enemyHpSlider, Id::playerHpSlider, Id::playerMpSlider}) Plain<engine::Bar>(root, id);
    Plain<engine::Image>(root, Id::enemyImage);
    Plain<engine::Control>(root, Id::damageLayer, {0, 0, 300, 200});
    Plain<engine::Control>(root, Id::playerDamageLayer, {0, 300, 300, 100});
    Plain<engine::Button>(root, Id::endTravel_but);
    for (const char* id : Id::playerActionButton) Plain<engine::Button>(root, id);
    auto& offer = Plain<engine::Control>(root, Id::ad_obj);
    for (const char* id : Id::ad_obj_four)
        if (std::string_view(id) == Id::Redmana_returnText) Plain<engine::Label>(offer, id);
        else Plain<engine::Control>(offer, id);
    Plain<engine::Control>(root, Id::go_but).SetVisible(false);
    Plain<engine::Control>(root, Id::normal_but);
    Plain<engine::Control>(root, Id::target, {0, 0, 600, 260});
    Plain<engine::ScrollBar>(root, Id::thevalue, {600, 0, 10, 260});
    Plain<engine::Label>(root, Id::EnemyName);
    Plain<engine::Image>(root, Id::playerpic);
    for (const char* id : {Id::boyPic, Id::girlPic}) Plain<engine::Control>(root, id);
}

BattleView BattleView::BindPlain(engine::Scene& scene) {
    BuildPlain(scene.Root());
    return Bind(scene.Root(), {scene.Add<engine::Animator>(nullptr), scene.Add<engine::Animator>(nullptr),
                               scene.Add<engine::Animator>(nullptr)});
}

BattleView BattleView::Bind(engine::Control& root, const Motions& motions) {
    constexpr const char* kView = "battle view";
    const auto label = [&root](const char* id) { return &engine::BoundControl<engine::Label>(root, id, kView); };
    const auto bar = [&root](const char* id) { return &engine::BoundControl<engine::Bar>(root, id, kView); };
    const auto control = [&root](const char* id) { return &engine::BoundControl<engine::Control>(root, id, kView); };
    const auto button = [&root](const char* id) { return &engine::BoundControl<engine::Button>(root, id, kView); };
    BattleView view{
        .battleScene = control(Id::battleScene),
        .battleText = label(Id::battleText),
        .enemyHptext = label(Id::enemyHptext),
        .enemyHpSlider = bar(Id::enemyHpSlider),
        .enemyImage = &engine::BoundControl<engine::Image>(root, Id::enemyImage, kView),
        .enemy_anim = &motions.enemy_anim,
        .damageLayer = control(Id::damageLayer),
        .abnormalText = label(Id::abnormalText),
        .playerAbnormalText = label(Id::playerAbnormalText),
        .playerHptext = label(Id::playerHptext),
        .playerMptext = label(Id::playerMptext),
        .playerHpSlider = bar(Id::playerHpSlider),
        .playerMpSlider = bar(Id::playerMpSlider),
        .hurt_anim = &motions.hurt_anim,
        .playerDamageLayer = control(Id::playerDamageLayer),
        .endTravel_but = button(Id::endTravel_but),
        .playerActionButton = {},
        .endgameText = label(Id::endgameText),
        .Redmana_returnText = label(Id::Redmana_returnText),
        .go_but = control(Id::go_but),
        .normal_but = control(Id::normal_but),
        .ad_obj = control(Id::ad_obj),
        .ad_obj_four = {},
        .end_battle_anim = &motions.end_battle_anim,
        .target = control(Id::target),
        .thevalue = &engine::BoundControl<engine::ScrollBar>(root, Id::thevalue, kView),
        .EnemyName = label(Id::EnemyName),
        .playerpic = &engine::BoundControl<engine::Image>(root, Id::playerpic, kView),
        .boyPic = control(Id::boyPic),
        .girlPic = control(Id::girlPic),
    };
    for (std::size_t i = 0; i < view.playerActionButton.size(); ++i)
        view.playerActionButton[i] = button(Id::playerActionButton[i]);
    for (std::size_t i = 0; i < view.ad_obj_four.size(); ++i) view.ad_obj_four[i] = control(Id::ad_obj_four[i]);
    return view;
}
