#pragma once
#include <string>

// A crafting material record: its inventory number, its grade (1..5, added
// with the other slot's to set a draw's odds) and its name. Read-only content.
struct CompoundMaterial {
    int number = 0;
    int Rare = 0;
    std::string Materialname;
};
