#pragma once
#include <optional>
#include <string>

#include "engine/Control.h"
#include "engine/Label.h"
#include "engine/PointerInput.h"
#include "growth/HomeLabels.h"
#include "growth/PlayerAdapter.h"
#include "records/PlayerSys.h"
#include "records/RecordTexts.h"
#include "records/Soul_system.h"
#include "screens/SoulPanel.h"
#include "support/TestEngine.h"

// A home screen holding the soul panel and a home controller with bare labels,
// on a fresh data folder whose two records started as the title screen starts
// them (a new game: every slot locked). The panel is still hidden.
class SoulScreen {
public:
    static constexpr int kScreen = 2;
    static constexpr engine::Rect kArea{20, 130, 680, 1000};

    explicit SoulScreen(engine::Rect area = kArea)
        : player(RecordTexts::Start(t, std::make_unique<PlayerSys>())),
          soul(RecordTexts::Start(t, std::make_unique<Soul_system>())) {
        t.engine.RegisterScene(kScreen, [this, area](engine::Scene& scene) {
            engine::Control& root = scene.Root();
            BindHomeHub(scene.Add<PlayerAdapter>(MakeHomeLabels(root)), root, tips);
            handles.emplace(SoulPanel::Build(scene, root, area));
        });
        t.engine.OpenScene(kScreen);
        t.Frame();
    }

    void Show() { handles->panel.SetVisible(true); }
    engine::Control& Find(const std::string& id) { return t.Find(id); }
    std::string TextOf(const std::string& id) { return Find(id).Text(); }
    void Tap(const std::string& id) { t.Tap(id); }
    // A whole-number member of a save file as it is on disk now.
    int Saved(const char* file, const char* key) const { return t.SavedInt(file, key); }
    // Puts a slot in memory only, as a loaded file would.
    void Hold(int slot, int kind, int value) {
        std::int32_t Soul_system::*kinds[] = {&Soul_system::Soul1, &Soul_system::Soul2, &Soul_system::Soul3};
        std::int32_t Soul_system::*values[] = {&Soul_system::Soul1_, &Soul_system::Soul2_, &Soul_system::Soul3_};
        soul.*kinds[slot] = kind;
        soul.*values[slot] = value;
    }
    Soul_adapter& Adapter() { return handles->adapter; }

    engine::Flowchart tips;  // never attached: its tip is not shown
    TestEngine t;
    PlayerSys& player;
    Soul_system& soul;
    std::optional<SoulPanel::Handles> handles;
    engine::PointerInput pointer{t.engine};
};
