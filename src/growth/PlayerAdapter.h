#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Control;
class Flowchart;
class Image;
class Label;
}  // namespace engine
class PlayerSys;
class Soul_system;

// The home screen's controller: shows the character in the chosen look, the
// name, the six attributes with the bonus the soul slots add, both
// currencies, the calendar period, the current goal, the blue mana a watched
// advert would pay and the story chapters that can be replayed. It offers the
// player's own operations of the hub (replay a chapter, acknowledge the
// first-time tip, skip to the end of the period) and the refreshes other
// panels call after they change the record. It holds the screen's labels, and
// the figure, replay buttons and flowchart bound once the hub has built them;
// it finds the player and soul records, which outlive it; of the player record
// it writes only readStoryID, Tips and Timeline.
class PlayerAdapter : public engine::Component {
public:
    // The soul kinds 2..7 raise Hp, Mp, Stamina, Speed, Power, Luk in that order.
    static constexpr int kFirstBonusKind = 2;
    static constexpr int kAttributes = 6;
    static constexpr int kStoryButtons = 4;
    // A boosted attribute at or above this shows "(MAX)".
    static constexpr float kBoostCap = 9'999'999;
    // The first-time tip's block of the home flowchart.
    static constexpr const char* kTipBlock = "001";

    // The home screen's labels the controller fills, bound all at once (none is left out).
    struct Labels {
        engine::Label* Bluemana;
        engine::Label* Redmana;
        engine::Label* name;
        engine::Label* Hp;
        engine::Label* Mp;
        engine::Label* 耐力;
        engine::Label* 反應;
        engine::Label* 熟練度;
        engine::Label* 幸運;
        engine::Label* timeSet;
        engine::Label* Target_tips;
        engine::Label* getmanaTips;

        // The labels under `root` by their ids ("home/bluemana", "home/hp", "home/time", ... kLabelIds);
        // throws std::logic_error naming the first one missing.
        static Labels Bind(engine::Control& root);
    };
    // Each label's id in the order of Labels' members.
    static const std::array<const char*, 12> kLabelIds;

    // What else of the hub the controller drives, built after it: bound by Bind before the screen opens.
    struct Hub {
        engine::Image& OriginSp;  // the figure the look is shown in
        std::array<std::reference_wrapper<engine::Control>, kStoryButtons> read_storybut;
        engine::Flowchart& fc;  // the home flowchart, with the first-time tip

        // "home/figure" and "home/story-1".."home/story-4" under `root`, and `flowchart`; throws
        // std::logic_error naming the first control missing.
        static Hub Bind(engine::Control& root, engine::Flowchart& flowchart);
    };

    explicit PlayerAdapter(Labels labels) : ui(labels) {}

    // Once, when the screen is built, before it opens.
    void Bind(const Hub& hub) { hub_.emplace(hub); }
    const Hub& Controls() const { return hub_.value(); }

    // The first enable, then the full first refresh.
    void OnOpen() override;
    // The home panel became active (the first time too): find the records again and CheckSoul.
    void OnEnable();

    // Character picture, currencies, calendar label and the first-time tip.
    void 金錢和時間UI();
    // CheckSoul, then the name and the six attribute labels.
    void 玩家屬性();
    // The soul bonus preview: pluspercent by soul kind and the six suffixes in statestring.
    void CheckSoul();
    // Everything a change of the record can touch, the advert preview included.
    void UIset();
    // The blue mana label only (training pays it while it runs).
    void ManaUI();
    // The blue mana and red crystal labels.
    void ManaUpdate();
    // The blue mana a watched advert for mana would pay.
    void AD_getmanaTips();
    // Shows the replay buttons of the chapters reached.
    void SetStoryBut();
    // Replays chapter `id` (1..4) on the story screen.
    void ReadStory(int id);
    // The home flowchart has shown the first-time tip.
    void TipsUp();
    // Skips to the last period of the cycle (early April); a chapter then due is told at once.
    void JumpTime();
    // The character figure of the chosen look.
    void ShowLook();

    // The blue mana the advert for mana pays at this mana training level.
    static float AdvertMana(int L_mana);
    // A float as the game prints a general number: up to seven significant digits, 2000 as "2000".
    static std::string GeneralNumber(float value);

    Labels ui;
    std::string male, female;           // the figures of the two looks
    // The goal's normal wording by story stage; the scene supplies it ("<結局>" at the ending is the rule's).
    std::function<std::string(int gevent)> targetWording;
    std::array<std::string, kAttributes> statestring;
    // Bonus percent by soul kind (index 2..7 used); the scene may set a longer length.
    std::vector<float> pluspercent = std::vector<float>(8, 0.0f);
    PlayerSys* player = nullptr;
    Soul_system* soul = nullptr;

private:
    void FindRecords();
    void ShowCurrencies();
    void ShowPeriod();
    void ShowTarget();
    void OfferFirstTip();
    // The boosted-total suffix of one attribute: "", "(270)" or "(MAX)".
    std::string Suffix(int attribute, int base) const;
    std::array<int, kAttributes> Attributes() const;

    std::optional<Hub> hub_;
};
