#include "SimOptions.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts the text only if the whole of it is one number in the range of T: "12" passes, while
// "12x", an empty text, a leading space or "+5" fail. For the unsigned seed "-1" fails too. On a
// failed conversion from_chars leaves `out` as it was.
template <class T>
bool ReadNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::optional<std::string> SimOptions::Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Help takes no value, and parsing goes on after it, so a later mistake is still reported.
        if (flag == "--help" || flag == "-h") {
            help = true;
            continue;
        }
        // This comes before the flag's name is looked at, so an unknown flag in last place is
        // reported as missing its value.
        if (i + 1 >= argc) return "missing value after " + std::string(flag);
        // The next argument is taken as the value whatever it looks like: "--set --help" gives a
        // bad value for --set, not the help text.
        const std::string_view value = argv[++i];
        bool ok = true;
        // The number is stored before its lower limit is tested. Upper limits of set and template
        // depend on the content, which is not loaded yet, so Simulate checks them.
        if (flag == "--set") ok = ReadNumber(value, set) && set >= 0;
        else if (flag == "--template") ok = ReadNumber(value, templateIndex) && templateIndex >= 0;
        else if (flag == "--runs") ok = ReadNumber(value, runs) && runs >= 1;
        else if (flag == "--seed") ok = ReadNumber(value, seed);
        else if (flag == "--max-seconds") ok = ReadNumber(value, maxSeconds) && maxSeconds > 0;
        else if (flag == "--data-dir") dataDir = value;
        else if (flag == "--content") contentDir = value;
        else return "unknown flag " + std::string(flag);
        if (!ok) return "bad value for " + std::string(flag) + ": " + std::string(value);
    }
    return std::nullopt;
}

const char* SimOptions::Help() {
    return "vornstory-sim: plays explorations of Vorn Story headless and prints one JSON line.\n"
           "\n"
           "Each run opens the battle screen on the virtual clock (frames of 1/60 s, no window,\n"
           "no sound), starts one exploration of the chosen enemy set and template, and plays it\n"
           "to its end with a simple policy: the equipped active skill of the highest power that\n"
           "the MP allows, otherwise the normal attack. The character is reset before every run.\n"
           "A region or boss run starts from the world map's buttons, as a player's does, so the\n"
           "map must offer it to the character: regions before the boss period (Timeline 15),\n"
           "a boss at its story step in that period (exit status 2 when the map refuses).\n"
           "\n"
           "Flags:\n"
           "  --set N          enemy set: 0-6 the regions (5 battles), 7 the bosses (1 battle),\n"
           "                   8 and 9 the towers (99 battles)               (default 0)\n"
           "  --template N     index of the enemy template within the set   (default 0)\n"
           "  --runs N         number of explorations                        (default 100)\n"
           "  --seed N         seed of the random numbers                    (default 1)\n"
           "  --data-dir DIR   the character and equipment: the three save files of DIR\n"
           "                   (VornStoryPlayerSys.json, VornStoryPlayerMtr.json,\n"
           "                   VornStoryPlayerMtrSoul.json; DIR is only read). A missing file\n"
           "                   stands for a new game's record. Without this flag every run\n"
           "                   plays a new character: level-1 attribute rolls, the first\n"
           "                   normal attack, nothing equipped, no souls.\n"
           "  --content DIR    play on another content folder (default: the shipped one)\n"
           "  --max-seconds S  seconds of the virtual clock after which a run is stopped as a\n"
           "                   stalemate and counted as lost (default 1200)\n"
           "  --help           this text\n"
           "\n"
           "Output, one line: {\"set\",\"template\",\"enemy\",\"hardId\",\"runs\",\"wins\",\"stalemates\",\n"
           "\"turns\" (player actions in all runs), \"meanTurns\" (per run), \"meanBattlesWon\",\n"
           "\"meanMana\" (blue mana gathered per run, before the luck bonus), \"meanDamage\" (damage\n"
           "dealt per run), \"meanSeconds\" (virtual seconds per run), \"meanHpLeftWon\" and\n"
           "\"meanHpShareLeftWon\" (the player's HP at the end of a won run, and its share of the\n"
           "maximum, over the runs won; 0 when none was won)}.\n";
}
