#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MagicClass.h"
#include "crafting/CraftingHost.h"
#include "crafting/DrawPresenter.h"
#include "engine/Label.h"
#include "engine/TextRenderer.h"
#include "screens/PanelChecks.h"

namespace {

// The longest texts each label of the screen can be given, set with the game's font at both scales.
TEST(CraftingLayout, TheLongestTextsFitTheirLabels) {
    std::map<std::string, long long> stock;
    // Both ends of each pair are included, which stocks 30 + 5 = 35 materials, each with a
    // four-digit amount.
    for (auto [from, to] : {std::pair{1200, 1229}, {1300, 1304}})
        for (int n = from; n <= to; ++n) stock["M" + std::to_string(n)] = 9999;
    CraftingHost h(stock);
    h.Open();

    const GameContent& content = CraftingHost::Content();
    // Length here is size(), the stored length and not the drawn width, and a tie keeps the
    // earlier skill. Both pointers start at the first record, so the list must not be empty.
    const MagicMaterial* longestName = content.skills.data();
    const MagicMaterial* longestText = content.skills.data();
    for (const MagicMaterial& skill : content.skills) {
        if (skill.Magicname.size() > longestName->Magicname.size()) longestName = &skill;
        if (skill.Description.size() > longestText->Description.size()) longestText = &skill;
    }
    const MagicMaterial& classFive = *content.FindSkill(1057);
    // The cast to a reference throws std::bad_cast if the id names something other than a label.
    auto label = [&h](const std::string& id, const std::string& text) -> const engine::Label& {
        auto& l = dynamic_cast<engine::Label&>(h.Find(id));
        l.SetText(text);
        return l;
    };
    auto caption = [&h](const std::string& id) -> const engine::Label& { return h.ButtonOf(id).Caption(); };

    std::vector<const engine::Label*> labels{
        &label("craft/slot-a_text", "大塊結晶體R3"),
        &label("craft/slot-b_text", "大塊結晶體R3"),
        &label("craft/result_name", longestName->Magicname),
        &label("craft/result_class", DrawPresenter::ClassLine(classFive)),
        &label("craft/result_new", "<color=#FFD479>新魔法！</color>"),
        &label("craft/result_count", "第 10 / 10 次"),
        &label("craft/summary-1", longestName->Magicname),
        &label("craft/summary-1_class", DrawPresenter::ClassTag(classFive)),
        &label("craft/summary-1_note", DrawPresenter::GainText(classFive)),
        &label("craft/rates_materials", "大塊結晶體R3 ＋ 脆弱結晶R1\n稀有度合計 4"),
        &label("craft/rates-tier1", "33.3%"),
        &label("craft/rates_pools", "火屬性魔法池 66.7%　被動魔法池 33.3%"),
        &caption("craft/draw1"),
        &caption("craft/draw10"),
        &caption("craft/rates"),
        &caption("craft/skip"),
        &caption("craft/home"),
        &caption("craft/continue"),
    };
    for (int n : {1200, 1229, 1302, 1304}) {
        labels.push_back(&caption(CraftingHost::Mat(n)));
        labels.push_back(&dynamic_cast<engine::Label&>(h.Find(CraftingHost::Mat(n) + "_amount")));
    }
    engine::TextRenderer renderer(h.t.log);
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        for (const engine::Label* l : labels) PanelChecks::ExpectFits(renderer, *l, scale);
        // Both texts go into the same label, so each is measured before the next one overwrites
        // it.
        for (const std::string& text : {longestText->Description, std::string(MagicClass::ConversionOf(5).message)})
            PanelChecks::ExpectFits(renderer, label("craft/result_text", text), scale);
    }
}

}  // namespace
