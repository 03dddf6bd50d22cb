#pragma once
#include <string>
#include <vector>

class GameContent;
class PictureChecker;

// Checks loaded content against what the rules rely on, across files: every
// counted skill and material has exactly one record, each id's kind and
// element, the shape of the ten enemy sets, the draw pools' length and tier
// order, and that every picture the content names or the screens show is there
// (and draws, when the checker looks that deep). Each fault is one
// line naming the file, the entry and the field.
class ContentValidator {
public:
    static void Check(const GameContent& content, PictureChecker& pictures, std::vector<std::string>& faults);

private:
    static void CheckSkills(const GameContent& content, std::vector<std::string>& faults);
    static void CheckMaterials(const GameContent& content, std::vector<std::string>& faults);
    static void CheckEnemies(const GameContent& content, PictureChecker& pictures, std::vector<std::string>& faults);
    static void CheckPools(const GameContent& content, std::vector<std::string>& faults);
    static void CheckScreenArt(PictureChecker& pictures, std::vector<std::string>& faults);
};
