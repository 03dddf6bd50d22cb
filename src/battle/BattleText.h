#pragma once
#include <string>

// How the battle writes numbers into its texts: whole numbers with thousands
// separators (the game's one grouping, NumberText), truncated whole numbers, and
// the shortest decimal form of a float.
class BattleText {
public:
    // Rounded to a whole number (halves away from zero) with "," every three digits: 1,234,567.
    static std::string Thousands(double value);
    // The whole-number part with separators: 12345.9 gives "12,345".
    static std::string Grouped(double value);
    // The whole-number part, without separators, as the battle log's lines give it: 12.9 gives "12".
    static std::string Whole(double value);
    // The shortest decimal form that reads back as the same float: 5, 2.5, 0.1.
    static std::string Shortest(float value);
    // The same text found by trying one count of decimals after another through the C library, for a
    // standard library without floating-point to_chars (the browser's); Shortest uses it there.
    static std::string ShortestByTrial(float value);
};
