/*
 * Compares the game's version number with one fetched from the web and either unlocks the button
 * or shows the update panel. OnOpen starts the fetch, Answered parses the reply, and ShowUpdate
 * ends in Ready on a match or in the panel on a mismatch. A failed check ends in Offline, which
 * unlocks the button too. The store link is a separate fetch, made only when goUpdate or
 * Goupdateien is called.
 */
#include "services/checkingupdate.h"

#include <charconv>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/WebAddress.h"

checkingupdate::checkingupdate(Controls controls, int gameversionnumber_, std::string versionUrl,
                               std::string storeLinkUrl)
    : gameversionnumber(gameversionnumber_),
      CheckVersionText(controls.CheckVersionText),
      updatabutton(controls.updatabutton),
      showupdatepanel(controls.showupdatepanel),
      content(controls.content),
      ingamebut(controls.ingamebut),
      versionUrl_(std::move(versionUrl)),
      storeLinkUrl_(std::move(storeLinkUrl)) {}

void checkingupdate::Note(const std::string& line) { GetEngine().GetLog().Write("checkingupdate: " + line); }

void checkingupdate::OnOpen() {
    // Without the version label the check does not run and the other controls are left as they
    // are.
    if (!CheckVersionText) return;
    if (versionUrl_.empty()) {
        Note("no version address, check off");
        return Ready();
    }
    // Locked while the answer is awaited. Ready and Offline unlock it; a version mismatch leaves
    // it locked.
    updatabutton->SetInteractable(false);
    CheckVersionText->SetText(kChecking);
    GetText();
}

void checkingupdate::GetText() {
    engine::Http* http = engine::Http::Of(GetEngine());
    if (!http) return Offline("no web access");
    check_ = http->Get(versionUrl_, [this](const engine::HttpResponse& response) { Answered(response); });
}

// Accepts one whole decimal number with an optional sign: "12" and "+12" give 12, "-3" gives -3.
// Text such as "+-3" or "1.2" gives no value.
std::optional<int> checkingupdate::ParseVersion(std::string_view text) {
    const std::string trimmed = engine::WebAddress::Trim(text);
    std::string_view digits = trimmed;
    // from_chars takes a minus sign but not a plus, so the plus is removed by hand. A minus right
    // behind it must be refused here, or "+-3" would be read as -3.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end test rejects trailing text: "1.2" stops at the dot with 1 already read. The error
    // test catches numbers too large for an int.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

void checkingupdate::Answered(const engine::HttpResponse& response) {
    if (!response.Succeeded()) return Offline(response.Failure());
    Note("showupdate");
    std::optional<int> number = ParseVersion(response.body);
    if (!number) return Offline("not a version number: " + engine::WebAddress::ForLog(response.body));
    updateversionnumber = *number;
    Note("updateversionnumber " + std::to_string(updateversionnumber));
    StartSequence(ShowUpdate());
}

engine::Sequence checkingupdate::ShowUpdate() {
    co_await engine::Wait{2};
    // Only equality passes, so a lower fetched number also brings up the panel: game 12 against
    // fetched 11 is a mismatch. A match waits 2 and then 1.5 before the button unlocks.
    if (gameversionnumber == updateversionnumber) {
        co_await engine::Wait{1.5};
        Ready();
        co_return;
    }
    // The repair number is an ordinary mismatch that only selects a different message.
    content->SetText(updateversionnumber == kRepairNumber ? kRepair : kMismatch);
    updatabutton->SetInteractable(false);
    ingamebut->SetVisible(false);
    showupdatepanel->SetVisible(true);
}

void checkingupdate::Ready() {
    CheckVersionText->SetText(kEnter);
    updatabutton->SetInteractable(true);
    showupdatepanel->SetVisible(false);
}

void checkingupdate::Offline(const std::string& why) {
    Note("failed: " + why);
    CheckVersionText->SetText(kOffline);
    // A failed check does not keep the player out: the button works again under the offline
    // caption.
    updatabutton->SetInteractable(true);
}

void checkingupdate::goUpdate() { Goupdateien(); }

void checkingupdate::Goupdateien() {
    if (storeLink_.Pending()) return;   // one fetch at a time
    engine::Http* http = engine::Http::Of(GetEngine());
    if (storeLinkUrl_.empty() || !http) return Note("no store link to fetch");
    storeLink_ = http->Get(storeLinkUrl_, [this](const engine::HttpResponse& response) { StoreLinkArrived(response); });
}

void checkingupdate::StoreLinkArrived(const engine::HttpResponse& response) {
    if (!response.Succeeded()) return Note("store link failed: " + response.Failure());
    const std::string address = engine::WebAddress::Trim(response.body);
    // The address comes from the network, so only an https one is opened; anything else is just
    // logged.
    if (!engine::WebAddress::IsHttps(address))
        return Note("store link refused, not an https address: " + engine::WebAddress::ForLog(address));
    engine::Http::Of(GetEngine())->OpenUrl(address);
}
