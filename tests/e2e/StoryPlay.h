#pragma once
#include <string>

// Script lines that play the story screens the way a hurried player does:
// the skip button, then only what the story cannot go on without.
namespace StoryPlay {

// The chapter on screen skipped to its creation panel, a character named `name` created, and the
// follow-up skipped, which sends the player on: to the world map after the opening, home after a rebirth.
inline std::string SkipChapterAndCreate(const std::string& name) {
    return "tap story/skip\nwait 0.5\n"
           "type create/name " + name + "\ntap create/name_ok\nwait 0.2\ntap create/confirm_yes\nwait 0.2\n"
           "tap create/done\nwait 0.5\ntap story/skip\nwait 3\n";
}

// A new game from the title: the opening and the creation, which send the player to the world map.
inline std::string NewGameToTheMap(const std::string& name) {
    return "tap title/enter\nwait 2\n" + SkipChapterAndCreate(name);
}

}  // namespace StoryPlay
