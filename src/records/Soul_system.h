#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Json.h"
#include "records/RecordFile.h"

// The three soul slots: each a kind (0 locked, 1 empty, 2..7 a bonus to Hp,
// Mp, Stamina, Speed, Power, Luk) and a percent value. One instance lives for
// the whole run (kept across screens); it alone reads and writes
// "/VornStoryPlayerMtrSoul.json". Nothing here checks kinds or values.
class Soul_system : public engine::Component {
public:
    static constexpr const char* kFileName = "/VornStoryPlayerMtrSoul.json";

    std::int32_t Soul1 = 0;
    std::int32_t Soul1_ = 0;
    std::int32_t Soul2 = 0;
    std::int32_t Soul2_ = 0;
    std::int32_t Soul3 = 0;
    std::int32_t Soul3_ = 0;

    // Start-up: load the file, or create it from the all-locked record.
    void OnOpen() override;
    // Quitting or going to the background keeps the latest rolls.
    void OnQuit() override { SaveSoul(); }

    void LoadSoul();
    void SaveSoul();

    // The record as its file holds it, keys in file order.
    engine::JsonObject ToJson() const;
    void FromJson(const engine::JsonObject& object);

private:
    static RecordShape FileShape();

    RecordFile file_{kFileName, "靈魂資料", FileShape()};
};
