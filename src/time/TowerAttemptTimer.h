#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Json.h"
#include "records/RecordFile.h"
#include "time/AttemptRefill.h"

namespace engine {
class Button;
class Control;
class Label;
struct DateTime;
}  // namespace engine

// The tower panel's controls an attempt timer drives, one set per stage: the
// stage button, the count on it, the countdown label and the advert offer.
// Bind finds them all at once; none may be missing.
struct TowerAttemptView {
    engine::Button* button_element;
    engine::Button* button_cube;
    engine::Label* insidebutton_text_element;
    engine::Label* insidebutton_text_cube;
    engine::Label* countingtime_element;
    engine::Label* countingtime_cube;
    engine::Control* adElement_;
    engine::Control* adCube_;
    // Optional: the panel the timer belongs to; the countdown runs only while it is shown (always when none).
    engine::Control* panel;

    // The stage controls under `root` by their ids ("tower/element", "tower/element_count",
    // "tower/element_time", "tower/ad_element", the same for "cube"); throws std::logic_error
    // naming the first one missing.
    static TowerAttemptView Bind(engine::Control& root, engine::Control* panel = nullptr);
};

// One tower's two special stages, 元素混戰 and 結晶掠奪, each with one attempt.
// A spent attempt returns once an hour of local clock time has passed since it
// was spent, or at once after a watched advert. A stamp never moves back to
// before one that lies at most a day ahead (the clock set back); a spent
// attempt stamped further ahead counts its hour on the run's own time, not the
// device clock, from when this run first saw that (TowerAheadMemory). It owns
// the tower's attempt file (fourteen integers, read and replaced whole through
// RecordFile) and keeps its panel's stage buttons, count and countdown labels
// and advert offers in step with the counts. The two towers differ only in the
// file.
class TowerAttemptTimer : public engine::Component {
public:
    static constexpr int kRefillSeconds = AttemptRefill::kRefillSeconds;
    // How far ahead of the clock a stamp may lie and still be taken as it is: a clock set back by up to
    // a day. One further ahead was left by a clock once set far ahead.
    static constexpr std::int64_t kFurthestAheadSeconds = 24 * 3600;

    // Attempts left, 0 or 1.
    int curTime_element_ = 0;
    int curtime_cube_ = 0;
    // Local date and time each attempt was last spent or refilled; a year of 0 stores none.
    int eyear = 0, emonth = 0, eday = 0, ehour = 0, emin = 0, esec = 0;
    int cyear = 0, cmonth = 0, cday = 0, chour = 0, cmin = 0, csec = 0;
    // The per-frame countdown runs; set when a countdown starts, never cleared.
    bool startcount = false;

    // The panel's controls, bound when the panel is built.
    const TowerAttemptView view;

    // The panel was shown: creates the file on first use, then loads it.
    void check();
    // Reads the file and tests both countdowns.
    void Skytower_load();
    // Writes the file with both stages stamped (Stamp): now, on first use.
    void Skytower_save();
    // Writes the file with the named stage stamped (Stamp), then tests both countdowns again.
    void SpecialSave(bool element);
    // Refills the stage when `seconds` since its stamp reach an hour; refreshes the buttons either way.
    void checkElementButton(int seconds);
    void checkCubeButton(int seconds);
    // Spends the stage's attempt (true: element, false: crystal).
    void ButtonClick_(bool element);
    // Buttons, count texts, the refill rule and the advert offers from the counts.
    void normalButtoncheck();

    // The countdown labels, and the refill when the hour is over.
    void Update() override;

    // Registers what the tower's two advert states pay (AdvertPayouts); its builder calls it once the
    // timer is added, so an offer tapped on the frame the card opened already pays.
    virtual void RegisterAdvertRefills() = 0;

    // The attempt file's object, members in file order.
    engine::JsonObject ToJson() const;
    const RecordFile& File() const { return file_; }

protected:
    // `fileName` in the data folder; `title` names the record in the player's notices.
    TowerAttemptTimer(std::string fileName, std::string title, const TowerAttemptView& view);
    // Registers what the tower's two advert states pay: `elementAdvert` refills the element stage and
    // the next state the crystal stage, each on the live timer that `find` returns.
    void RegisterRefills(int elementAdvert, TowerAttemptTimer* (*find)(engine::Engine&));

private:
    // One stage's fields, controls and texts; kStages holds the element stage, then the crystal one.
    struct Stage;
    static const Stage kStages[2];

    void FromJson(const engine::JsonObject& object);
    // Logs the counts and tests both stages' times.
    void TestCountdowns();
    void TestStage(const Stage& stage);
    void CheckStage(const Stage& stage, int seconds);
    // The seconds of a spent attempt's hour so far: since its stamp, or, with the stamp more than a day
    // ahead, on the run's own time since this run first saw it so.
    std::int64_t SecondsCounted(const Stage& stage);
    // A stored time that names no real moment counts as none: the attempt is there, stamped now.
    void Mend(const Stage& stage);
    engine::DateTime StoredTime(const Stage& stage) const;
    // Stamps the stage now, or keeps its stamp while that lies ahead of now by at most a day.
    void Stamp(const Stage& stage);
    void Write();
    void Log(const std::string& line);

    RecordFile file_;
};
