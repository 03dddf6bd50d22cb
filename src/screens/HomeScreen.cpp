#include "screens/HomeScreen.h"

#include <array>

#include "engine/Engine.h"
#include "growth/PlayerAdapter.h"
#include "navigation/LoadingSc.h"
#include "screens/BattleScreen.h"
#include "screens/CommonParts.h"
#include "screens/GameContext.h"
#include "screens/ScreenStyle.h"
#include "services/Sfx_manager.h"

namespace {

// One attribute row: its caption on the left, its value label on the right.
engine::Label* AttributeRow(engine::Control& card, int row, const char* id, const char* caption) {
    const float y = 90 + row * 62.0f;
    ScreenStyle::Text(card, std::string(id) + "_caption", {36, y, 220, 56}, caption).color = ScreenStyle::kMuted;
    return &ScreenStyle::Text(card, id, {240, y, 380, 56}, "", ScreenStyle::kBodySize, engine::Align::End);
}

// A currency chip: an icon and its amount.
engine::Label* Currency(engine::Control& root, const char* id, float x, const char* icon, const char* caption) {
    auto& chip = ScreenStyle::Card(root, std::string(id) + "_chip", {x, 40, 320, 76});
    chip.Make<engine::Image>(std::string(id) + "_icon", engine::Rect{16, 14, 48, 48}, icon);
    ScreenStyle::Text(chip, std::string(id) + "_caption", {72, 8, 110, 60}, caption, ScreenStyle::kSmallSize)
        .color = ScreenStyle::kMuted;
    return &ScreenStyle::Text(chip, id, {150, 8, 150, 60}, "", ScreenStyle::kBodySize, engine::Align::End);
}

}  // namespace

void HomeScreen::Build(engine::Scene& scene, const GameContext&) {
    engine::Control& root = scene.Root();
    ScreenStyle::Backdrop(root, "home/backdrop", "art/ui/home_backdrop.svg");

    PlayerAdapter::Labels labels{};
    labels.Bluemana = Currency(root, "home/bluemana", 30, "art/ui/icon_bluemana.svg", "瑪娜");
    labels.Redmana = Currency(root, "home/redmana", 370, "art/ui/icon_redmana.svg", "紅晶");

    auto& card = ScreenStyle::Card(root, "home/status", {40, 600, 640, 500});
    labels.name = &ScreenStyle::Text(card, "home/name", {36, 20, 568, 64}, "?", ScreenStyle::kTitleSize - 8,
                                     engine::Align::Center);
    labels.name->color = ScreenStyle::kGold;
    labels.Hp = AttributeRow(card, 0, "home/hp", "生命");
    labels.Mp = AttributeRow(card, 1, "home/mp", "魔力");
    labels.耐力 = AttributeRow(card, 2, "home/stamina", "耐力");
    labels.反應 = AttributeRow(card, 3, "home/speed", "反應");
    labels.熟練度 = AttributeRow(card, 4, "home/power", "熟練度");
    labels.幸運 = AttributeRow(card, 5, "home/luk", "幸運");
    auto& adapter = scene.Add<PlayerAdapter>(labels);
    adapter.male = "art/player/player_male_figure.svg";
    adapter.female = "art/player/player_female_figure.svg";
    adapter.OriginSp = &root.Make<engine::Image>("home/figure", engine::Rect{220, 130, 280, 460});

    Sfx_manager& sfx = CommonParts::AddSound(scene, Audio_state::normalscene, MusicTrack::Normal);
    auto& title = ScreenStyle::SecondaryButton(root, "home/title", {40, 1150, 220, 72}, "返回標題");
    auto& explore = ScreenStyle::PrimaryButton(root, "home/explore", {420, 1138, 260, 96}, "出發探索");
    LoadingSc& loader = CommonParts::AddLoader(scene, false);
    CommonParts::AddNotice(scene);
    title.AddListener([&loader, &sfx] {
        sfx.playSound(1);
        loader.Gosecne(0);
    });
    explore.AddListener([&loader, &sfx] {
        sfx.playSound(1);
        loader.Gosecne(BattleScreen::kNumber);
    });
}
