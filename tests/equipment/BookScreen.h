#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Button.h"
#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/PointerInput.h"
#include "equipment/Magic_adapter.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/RecordTexts.h"
#include "records/Soul_system.h"
#include "screens/GameContext.h"
#include "screens/Screens.h"
#include "screens/SkillBookScreen.h"
#include "support/BattleScreenHost.h"
#include "support/TestEngine.h"

// The game on the shipped content in a headless test engine, every screen
// registered as the game registers them, with the three records kept alive
// over the files given (a player past the opening story and an inventory).
// Open shows the skill book; its controller and controls are then at hand.
class BookScreen {
public:
    // An inventory file with these keys set (the rest 0), as RecordTexts writes it.
    explicit BookScreen(const std::map<std::string, long long>& inventory = {{"M1000", 1}})
        : BookScreen(RecordTexts::Inventory(inventory)) {}
    // The inventory file as given.
    explicit BookScreen(const std::string& inventoryFile) {
        t.WriteFile(PlayerSys::kFileName, PastTheOpening());
        t.WriteFile(Player_materials::kFileName, inventoryFile);
        player = &RecordTexts::Start(t, std::make_unique<PlayerSys>());
        mtr = &RecordTexts::Start(t, std::make_unique<Player_materials>(BattleScreenHost::Content().SkillList()));
        RecordTexts::Start(t, std::make_unique<Soul_system>());
        Screens::RegisterAll(context);
    }

    // Opens the skill book and runs its first frame.
    Magic_adapter& Open() {
        t.engine.OpenScene(SkillBookScreen::kNumber);
        t.Frame();
        book = t.engine.Find<Magic_adapter>();
        if (!book) throw std::logic_error("the skill book has no Magic_adapter");
        return *book;
    }

    engine::Control& Find(const std::string& id) { return t.Find(id); }
    engine::Button& Button(const std::string& id) { return dynamic_cast<engine::Button&>(Find(id)); }
    engine::Button& Entry(int magicId) { return Button("book/entry-" + std::to_string(magicId)); }
    std::string TextOf(const std::string& id) { return Find(id).Text(); }
    // Taps the control itself as the automation's `tap` does, wherever the list is scrolled.
    void Tap(const std::string& id) { pointer.TapOn(Find(id)); }
    void TapEntry(int magicId) { Tap("book/entry-" + std::to_string(magicId)); }
    // A whole-number member of the inventory file as it is on disk now.
    int Saved(const char* key) const { return t.SavedInt(Player_materials::kFileName, key); }
    const MagicMaterial* Skill(int magicId) const { return BattleScreenHost::Content().FindSkill(magicId); }

    TestEngine t;
    GameContext context{t.engine, BattleScreenHost::Content()};
    engine::PointerInput pointer{t.engine};
    PlayerSys* player = nullptr;
    Player_materials* mtr = nullptr;
    Magic_adapter* book = nullptr;

private:
    static std::string PastTheOpening() {
        std::string text = RecordTexts::NewPlayer();
        const std::string stage = "\"Gevent\":0";
        return text.replace(text.find(stage), stage.size(), "\"Gevent\":1");
    }
};
