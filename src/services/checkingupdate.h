#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "content/GameSettings.h"
#include "engine/Component.h"
#include "engine/HttpTicket.h"

namespace engine {
class Button;
class Control;
class Label;
struct HttpResponse;
}  // namespace engine

// The title screen's version check. When the screen opens it fetches the
// published version number and lets the player in only when it equals this
// build's; otherwise it shows the update panel (with the repair notice for
// 99), whose button fetches the store link and opens it. Holds the title's
// controls it drives and its two pending requests.
//
// Mended: a check that cannot finish (no network, an error status, a text
// that is not a number) no longer leaves the way in disabled for ever; the
// caption says the version could not be checked and the player enters
// offline. An empty version address turns the check off: no request, the way
// in is open at once.
class checkingupdate : public engine::Component {
public:
    struct Controls {
        engine::Label* CheckVersionText;
        engine::Button* updatabutton;
        engine::Control* showupdatepanel;
        engine::Label* content;
        engine::Control* ingamebut;
    };

    checkingupdate(Controls controls, int gameversionnumber_, std::string versionUrl, std::string storeLinkUrl);

    int gameversionnumber;
    int updateversionnumber = 0;
    engine::Label* CheckVersionText;
    engine::Button* updatabutton;
    engine::Control* showupdatepanel;
    engine::Label* content;
    engine::Control* ingamebut;

    void OnOpen() override;
    // Sends the GET for the version document; the answer goes on in Answered.
    void GetText();
    void goUpdate();
    // Fetches the store link; its text, trimmed and only when https, is opened.
    void Goupdateien();

    // A version document: a decimal whole number with optional sign, white space around it allowed.
    static std::optional<int> ParseVersion(std::string_view text);

    static constexpr const char* kChecking = "版本確認中...";
    static constexpr const char* kEnter = "<color=yellow>進入遊戲</color>";
    static constexpr const char* kOffline = "無法確認版本，可離線遊玩";
    static constexpr const char* kRepair = "遊戲出大BUG正在搶救中\n會盡快解決QQ";
    static constexpr const char* kMismatch = "版本不符請更新\n若商店無更新鈕請重啟PLAY商店";
    static constexpr int kRepairNumber = GameSettings::kRepairVersionNumber;

private:
    void Answered(const engine::HttpResponse& response);
    // The waits after a readable answer, then the way in or the update panel.
    engine::Sequence ShowUpdate();
    void StoreLinkArrived(const engine::HttpResponse& response);
    void Ready();
    void Offline(const std::string& why);
    void Note(const std::string& line);

    std::string versionUrl_;
    std::string storeLinkUrl_;
    engine::HttpTicket check_;
    engine::HttpTicket storeLink_;
};
