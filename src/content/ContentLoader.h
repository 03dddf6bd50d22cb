#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameContent.h"

// Reads the content folder into a GameContent and checks it. Each content
// file has its reader in one table, and every screen's story file is read by
// StoryLoader; a file's faults are each one line naming the file, the entry
// (or block) and the field (or line), and any fault means no content at all,
// so the game never starts on half-checked data. Files are read only as regular
// files of a bounded size (pictures too), never blocking on a FIFO or a device.
class ContentLoader {
public:
    struct Result {
        std::optional<GameContent> content;  // set only when there is no fault
        std::vector<std::string> faults;
    };

    struct Options {
        // A test run's: settings may name plain http addresses on 127.0.0.1 (its local servers).
        bool allowLoopbackHttp = false;
        // Whether every picture is drawn small to see that it has ink (the content check's), or only
        // looked at (a start's: the painter reports a picture that fails when it first draws it).
        bool checkInk = true;
        // Whether the story's texts are measured against their boxes (the content check's), or not (a start's).
        bool measureStoryTexts = true;
        // A start's record of the story bytes it found whole (StoryCheckRecord), or empty for none: the
        // same bytes are then read when a screen first asks for them; any other bytes are read now.
        std::string storyRecord{};
        // A start's record of the pictures it looked at (PictureLookRecord), or empty for none: a picture
        // whose file is as recorded is not read again. The content check, which draws each one, keeps none.
        std::string pictureRecord{};
    };

    // The largest content file today is the story's, under 50 KB: this leaves room to grow twentyfold.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    static Result Load(const std::string& contentDir, const Options& options);
    static Result Load(const std::string& contentDir) { return Load(contentDir, Options{}); }
    // The content files, in the order they are read.
    static std::vector<std::string> FileNames();
    // Reads one content file's text into its part of `content`, replacing what that part held;
    // faults are appended. The checks across files are ContentValidator's, once every file is read.
    static void ReadFile(const std::string& name, std::string_view text, GameContent& content,
                         std::vector<std::string>& faults, const Options& options);
    static void ReadFile(const std::string& name, std::string_view text, GameContent& content,
                         std::vector<std::string>& faults) {
        ReadFile(name, text, content, faults, Options{});
    }

    // The skill records of a "skills.json" text; faults are appended.
    static std::vector<MagicMaterial> ReadSkills(std::string_view text, std::vector<std::string>& faults);
};
