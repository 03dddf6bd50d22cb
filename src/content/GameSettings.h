#pragma once
#include <string>

// The deployment's settings from content/settings.json: the build's version
// number that the title's check compares, the web addresses (an empty one
// turns its feature off), and the advert identifiers and provider.
struct GameSettings {
    // A published version document reading this announces emergency repairs, so no build carries it.
    static constexpr int kRepairVersionNumber = 99;

    int versionNumber = 1;
    std::string versionUrl;       // plain-text document holding the published version number
    std::string storeLinkUrl;     // plain-text document holding the store address to open
    std::string feedbackUrl;      // the feedback form's response endpoint
    std::string anotherGameUrl;   // another game's store page
    std::string adApplicationId;
    std::string adUnitId;         // the rewarded-video unit
    std::string adProvider = "local";  // "local" (the game's own card) or "none"
};
