#pragma once
#include <string>

// Script lines that play the story screens the way a hurried player does:
// the skip button, then only what the story cannot go on without.
namespace StoryPlay {

// A new game from the title: the opening skipped to the creation panel, a character named
// `name` created, and the follow-up skipped, which sends the player to the world map.
inline std::string NewGameToTheMap(const std::string& name) {
    return "tap title/enter\nwait 2\ntap story/skip\nwait 0.5\n"
           "type create/name " + name + "\ntap create/name_ok\nwait 0.2\ntap create/confirm_yes\nwait 0.2\n"
           "tap create/done\nwait 0.5\ntap story/skip\nwait 3\n";
}

}  // namespace StoryPlay
