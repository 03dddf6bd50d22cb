#pragma once
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/CompoundMaterial.h"
#include "content/GameContent.h"
#include "crafting/ButtonMaterial.h"
#include "crafting/CompoundManager.h"
#include "crafting/CreateMagic_animSFX.h"
#include "crafting/DrawPresenter.h"
#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/PointerInput.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/RecordTexts.h"
#include "screens/CraftingScreen.h"
#include "screens/GameContext.h"
#include "services/Sfx_manager.h"
#include "support/BattleScreenHost.h"
#include "support/TestEngine.h"

// The real crafting screen on the shipped content in a headless test engine.
// The inventory file is written first and both records start from their files
// as the title screen starts them; Open then builds the screen (screen 2 is an
// empty stand-in for the home screen the way back leads to). Taps go through
// the pointer layer, so whatever covers a control really keeps it from the finger.
class CraftingHost {
public:
    // The inventory's counters by file key ("M1200"); M1000 is owned as in a new game unless given.
    explicit CraftingHost(std::map<std::string, long long> inventory = {}) {
        inventory.try_emplace("M1000", 1);
        t.WriteFile(Player_materials::kFileName, RecordTexts::Inventory(inventory));
        player = &RecordTexts::Start(t, std::make_unique<PlayerSys>());
        pmat = &RecordTexts::Start(t, std::make_unique<Player_materials>(Content().SkillList()));
        t.engine.RegisterScene(CraftingScreen::kNumber,
                               [this](engine::Scene& scene) { CraftingScreen::Build(scene, context_); });
        t.engine.RegisterScene(kHome, [](engine::Scene&) {});
    }

    static constexpr int kHome = 2;
    // Seconds of a draw's animation up to its reveal at normal speed, and a little more.
    static constexpr double kReveal = 1.5;

    static const GameContent& Content() { return BattleScreenHost::Content(); }

    void Open() {
        t.engine.OpenScene(CraftingScreen::kNumber);
        t.Frame();
        manager = t.engine.Find<CompoundManager>();
        presenter = t.engine.Find<DrawPresenter>();
        sound = t.engine.Find<CreateMagic_animSFX>();
    }

    engine::Control& Find(const std::string& id) { return t.Find(id); }
    engine::Button& ButtonOf(const std::string& id) { return dynamic_cast<engine::Button&>(Find(id)); }
    std::string TextOf(const std::string& id) { return Find(id).Text(); }
    bool Shown(const std::string& id) { return Find(id).IsShown(); }
    static std::string Mat(int number) { return "craft/mat-" + std::to_string(number); }

    void Tap(const std::string& id) { t.Tap(id); }
    // Taps slot A (0) or B (1), then the material.
    void Choose(int slot, int number) {
        Tap(slot == 0 ? "craft/slot-a" : "craft/slot-b");
        Tap(Mat(number));
    }
    // The component behind a material's button.
    ButtonMaterial& Material(int number) {
        for (ButtonMaterial* button : t.engine.CurrentScene()->FindAll<ButtonMaterial>())
            if (button->myMaterial && button->myMaterial->number == number) return *button;
        throw std::logic_error("no material " + std::to_string(number));
    }
    // The numbers (0..7) of the effects played so far, from the `from`th on.
    std::vector<int> EffectsSince(std::size_t from) {
        const Sfx_manager* sfx = t.engine.Find<Sfx_manager>();
        std::vector<int> effects;
        const auto& played = t.audio.Played();
        for (std::size_t i = from; i < played.size(); ++i)
            for (int id = 0; id < 8; ++id)
                if (sfx->ClipOf(id) == played[i]) effects.push_back(id);
        return effects;
    }
    // A whole-number member of a save file as it is on disk now.
    int Saved(const char* file, const std::string& key) const { return t.SavedInt(file, key); }
    int SavedStock(int number) const { return Saved(Player_materials::kFileName, "M" + std::to_string(number)); }
    // The rolls of one draw: the tier roll (none at a rarity sum of 2), the pool roll and the index.
    void Rolls(std::optional<int> tierRoll, int pool, std::optional<int> index = std::nullopt) {
        if (tierRoll) t.random.PushInt(*tierRoll);
        t.random.PushInt(pool);
        if (index) t.random.PushInt(*index);
        else t.random.PushLowest();
    }

    TestEngine t;
    PlayerSys* player = nullptr;
    Player_materials* pmat = nullptr;
    CompoundManager* manager = nullptr;
    DrawPresenter* presenter = nullptr;
    CreateMagic_animSFX* sound = nullptr;
    engine::PointerInput pointer{t.engine};

private:
    GameContext context_{t.engine, Content()};
};
