#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Json.h"
#include "records/RecordFile.h"

// The player's character record: name, look, the six attributes, both
// currencies, story progress, calendar period, training levels and the sound
// switches. One instance lives for the whole run (kept across screens); it
// alone reads and writes "/VornStoryPlayerSys.json". The six attributes and
// the two currencies are capped after every load and save; the file keeps
// what was saved before the cap, so the next load caps it again.
class PlayerSys : public engine::Component {
public:
    static constexpr const char* kFileName = "/VornStoryPlayerSys.json";
    static constexpr std::int32_t kAttributeCap = 9'999'999;
    static constexpr std::int32_t kCurrencyCap = 999'999'999;

    std::string name;
    std::int32_t RebirthTime = 0;
    std::int32_t Hp = 0;
    std::int32_t Mp = 0;
    std::int32_t Stamina = 0;
    std::int32_t Speed = 0;
    std::int32_t Power = 0;
    std::int32_t Luk = 0;
    std::int32_t Bluemana = 0;
    std::int32_t Redmana = 0;
    std::int32_t LastLoadTime = 0;
    std::int32_t TimeSet = 0;
    std::int32_t gender = 0;
    std::int32_t Gevent = 0;
    std::int32_t Timeline = 0;
    std::int32_t Tips = 0;
    std::int32_t L_mana = 0;
    std::int32_t L_hp = 0;
    std::int32_t L_mp = 0;
    std::int32_t L_stamina = 0;
    std::int32_t L_power = 0;
    std::int32_t L_speed = 0;
    std::int32_t L_luk = 0;
    std::int32_t readStoryID = 0;
    std::int32_t Bgm_on = 0;
    std::int32_t Sfx_on = 0;
    // 1 from the end of a boss run that the story screen follows until that screen's chapter
    // starts the next cycle: a lost run leaves the story stage as it was, so only this says the
    // chapter is still due when the game is started again.
    std::int32_t PendingStory = 0;
    // The story chapters shown to the player at least once, one bit each (StorySc::ChapterBit): a
    // chapter not seen yet asks before 跳過 drops it. Saved last.
    std::int32_t SeenStory = 0;
    // Red crystals spent on purchases the player has not confirmed yet (the story screen's limit
    // release, whose levels end with the screen). While set, every save writes them back as unspent,
    // so a game closed before the confirmation keeps its crystals; the record in memory is not changed.
    // Never saved itself; the story screen sets and clears it.
    std::int32_t pendingRedmanaRefund = 0;

    PlayerSys();

    // Start-up: load the file, or create it for a new game (moving a damaged file aside).
    void OnOpen() override;
    // Quitting or going to the background keeps the latest purchases and gains.
    void OnQuit() override { Savestate(); }

    void LoadState();
    void Savestate();
    void PlayerStateControlLimit();
    void 初次存檔() { Savestate(); }

    // The record as its file holds it, keys in file order (unconfirmed purchases refunded).
    engine::JsonObject ToJson() const;
    void FromJson(const engine::JsonObject& object);
    // The values of a brand-new character before the first story (what a new record holds).
    void SetStartingValues();

private:
    // The branch for a record with no file: a new game creates its file at once.
    void StartWithoutFile();
    static RecordShape FileShape();

    RecordFile file_{kFileName, "角色資料", FileShape()};
};
