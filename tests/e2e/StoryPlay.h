#pragma once
#include <string>

// Script lines that play the story screens the way a hurried player does:
// the skip button, then only what the story cannot go on without.
namespace StoryPlay {

// The skip of the chapter on screen: one not seen before asks first, and the answer is yes.
inline std::string Skip(bool seenBefore = false) {
    return seenBefore ? "tap story/skip\n" : "tap story/skip\ntap story/skip_yes\n";
}

// The chapter on screen skipped to its creation panel, a character named `name` created, and the
// follow-up (never seen before) skipped, which sends the player on: to the world map after the
// opening, home after a rebirth.
inline std::string SkipChapterAndCreate(const std::string& name, bool chapterSeenBefore = false) {
    return Skip(chapterSeenBefore) + "wait 0.5\n"
           "type create/name " + name + "\ntap create/name_ok\nwait 0.2\ntap create/confirm_yes\nwait 0.2\n"
           "tap create/done\nwait 0.5\n" + Skip() + "wait 3\n";
}

// A new game from the title: the opening and the creation, which send the player to the world map.
inline std::string NewGameToTheMap(const std::string& name) {
    return "tap title/enter\nwait 2\n" + SkipChapterAndCreate(name);
}

}  // namespace StoryPlay
