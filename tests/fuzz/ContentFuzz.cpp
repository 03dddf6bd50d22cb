// Fuzzes the content loader: the input stands in for one content file
// (skills.json, materials.json, ...) over the shipped others, each file in
// turn, read from memory (only pictures come from disk). Reading and checking must never crash, every fault must
// name its file, and content that passes must hold what the screens rely on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ContentLoader.h"
#include "content/ContentValidator.h"
#include "content/DrawTiers.h"
#include "content/PictureChecker.h"
#include "fuzz/FuzzCheck.h"

namespace {

// The shipped content, read and checked once; each run copies it.
const GameContent& Shipped() {
    static const GameContent content = [] {
        ContentLoader::Result result = ContentLoader::Load(VORN_SOURCE_CONTENT_DIR);
        FuzzCheck(result.content.has_value(), "the shipped content loads");
        return std::move(*result.content);
    }();
    return content;
}

bool NamesAFile(const std::string& fault) {
    if (fault.rfind("art: ", 0) == 0) return true;
    for (const std::string& name : ContentLoader::FileNames())
        if (fault.rfind(name + ": ", 0) == 0) return true;
    return false;
}

void CheckAccepted(const GameContent& content, const std::string& replaced) {
    FuzzCheck(content.enemySets.size() == GameContent::kEnemySets, replaced + ": accepted content has ten enemy sets");
    for (const auto& [pool, name] : kDrawPoolNames) {
        const std::string where = replaced + ": accepted pool " + std::string(name);
        FuzzCheck(content.Pool(pool).size() == content.PoolIds(pool).size(), where + ": every id is a skill");
        FuzzCheck(static_cast<int>(content.PoolIds(pool).size()) >= DrawTiers::MinimumSize(pool),
                  where + ": long enough");
    }
}

// Reads the bytes as one file over a copy of the shipped content, then checks it as loading does.
void ReadAs(const std::string& replaced, std::string_view bytes) {
    GameContent content = Shipped();
    std::vector<std::string> faults;
    ContentLoader::ReadFile(replaced, bytes, content, faults);
    if (faults.empty()) {
        PictureChecker pictures(VORN_SOURCE_CONTENT_DIR, PictureChecker::Depth::Look);
        ContentValidator::Check(content, pictures, faults);
    }
    for (const std::string& fault : faults) FuzzCheck(NamesAFile(fault), replaced + ": fault names no file: " + fault);
    if (faults.empty()) CheckAccepted(content, replaced);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : ContentLoader::FileNames()) ReadAs(name, bytes);
    return 0;
}
