#pragma once
#include <string_view>
#include <vector>

// What the game's screens need from their story files and offer to them: for
// each file in content/story/ the blocks its screen executes by name, the
// operations its "call" steps may name with the arguments each takes, and the
// size of the boxes its texts show in. The content check holds every story
// file to this table, and each screen builder to its own entry.
class StoryRequirements {
public:
    // The kind of one argument; a Block argument is a text that names a block of the same file.
    enum class Arg { Text, Int, Bool, Block };

    struct Operation {
        std::string_view name;
        std::vector<Arg> args;
        // The last argument may be given again and again (a list of blocks to choose from).
        bool lastRepeats = false;
    };

    // A text box in characters of the screen's font: a line of `columns` full-width characters
    // fits in `width` logical pixels and `rows` lines in `height` (the screen's label is at least that big).
    struct TextBox {
        float fontSize;
        int columns;
        int rows;
        float width;
        float height;
    };

    struct File {
        std::string_view name;     // in content/story/
        std::string_view screen;   // for messages: "the story screen"
        std::vector<std::string_view> blocks;
        std::vector<Operation> operations;
        TextBox line;              // the spoken line
        TextBox speaker;           // the speaker's name
        TextBox answer;            // a choice button's caption
    };

    // A line's text may name the player with this placeholder; the story screen puts the name in, and the
    // check counts it as a word of the longest name the game lets a player give.
    static constexpr std::string_view kNamePlaceholder = "{name}";
    static constexpr int kNameLength = 12;

    static const std::vector<File>& Files();
    // The entry of a story file, or none.
    static const File* Find(std::string_view fileName);
    // The names a "music" step may give: the calm loop, the boss loop, silence.
    static const std::vector<std::string_view>& MusicNames();
    // How messages name an argument kind: "text", "whole number", "true/false", "block name".
    static std::string_view ArgName(Arg arg);
};
