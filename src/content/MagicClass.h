#pragma once
#include <array>
#include <string_view>

// The class of a skill (1..5, rarer and stronger upwards): what a duplicate
// from a draw turns into. The starting normal attack 1000 has no class.
class MagicClass {
public:
    struct Conversion {
        int bluemana;
        int redmana;
        std::string_view message;
    };

    // The class of a skill id, or 0 when it has none.
    static constexpr int Of(int magicId) {
        for (const Block& b : kBlocks)
            if (magicId >= b.first && magicId <= b.last) return b.magicClass;
        return 0;
    }
    // What a duplicate of class 1..5 converts into.
    static constexpr const Conversion& ConversionOf(int magicClass) {
        return kConversions[static_cast<std::size_t>(magicClass - 1)];
    }

private:
    struct Block {
        int first, last, magicClass;
    };
    static constexpr std::array<Block, 42> kBlocks{{
        // class 1
        {1003, 1003, 1}, {1009, 1011, 1}, {1019, 1020, 1}, {1027, 1029, 1}, {1036, 1037, 1},
        {1043, 1045, 1}, {1051, 1052, 1}, {1100, 1110, 1},
        // class 2
        {1001, 1001, 2}, {1004, 1005, 2}, {1012, 1014, 2}, {1021, 1023, 2}, {1030, 1031, 2},
        {1038, 1039, 2}, {1046, 1047, 2}, {1053, 1054, 2}, {1111, 1120, 2},
        // class 3
        {1006, 1006, 3}, {1015, 1016, 3}, {1024, 1024, 3}, {1032, 1033, 3}, {1040, 1040, 3},
        {1048, 1048, 3}, {1055, 1055, 3}, {1121, 1130, 3},
        // class 4
        {1002, 1002, 4}, {1007, 1007, 4}, {1017, 1017, 4}, {1025, 1025, 4}, {1034, 1034, 4},
        {1041, 1041, 4}, {1049, 1049, 4}, {1056, 1056, 4}, {1131, 1140, 4},
        // class 5
        {1008, 1008, 5}, {1018, 1018, 5}, {1026, 1026, 5}, {1035, 1035, 5}, {1042, 1042, 5},
        {1050, 1050, 5}, {1057, 1057, 5}, {1141, 1146, 5},
    }};
    static constexpr std::array<Conversion, 5> kConversions{{
        {10000, 0, "已獲得\n轉換為<color=blue>10000</color>瑪娜"},
        {20000, 0, "已獲得\n轉換為<color=blue>20000</color>瑪娜"},
        {50000, 2000, "已獲得\n轉換為<color=blue>50000</color>瑪娜\n<color=red>2000</color>紅晶"},
        {50000, 5000, "已獲得\n轉換為<color=blue>50000</color>瑪娜\n<color=red>5000</color>紅晶"},
        {100000, 10000, "已獲得\n轉換為<color=blue>100000</color>瑪娜\n<color=red>10000</color>紅晶"},
    }};
};
