#include "screens/StoryDialogBox.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "screens/ContinueMark.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr float kPadding = 24;      // inside the box, and between the box and the area's edges
constexpr float kSpeakerGap = 4;    // between the speaker and the line
constexpr float kPortraitSize = 360;
constexpr float kAnswerHeight = 84;
constexpr float kAnswerGap = 18;
constexpr float kMarkSize = 26;     // the ▼, at the box's lower right under the line's end

}  // namespace

StoryDialogBox::Parts StoryDialogBox::Build(engine::Control& parent, const std::string& prefix, engine::Rect area,
                                            const StoryRequirements::File& file) {
    const StoryRequirements::TextBox& line = file.line;
    const StoryRequirements::TextBox& speaker = file.speaker;
    Parts parts{};
    auto& layer = parent.Make<engine::Control>(prefix + "next", area);
    layer.SetInteractable(true);
    parts.layer = &layer;
    parts.view.next = &layer;

    const float boxWidth = line.width + 2 * kPadding;
    const float boxHeight = kPadding / 2 + speaker.height + kSpeakerGap + line.height + kPadding;
    const engine::Rect boxRect{(area.w - boxWidth) / 2, area.h - boxHeight - kPadding, boxWidth, boxHeight};

    // Behind the box, so the box's edge hides the cut at the bust's foot.
    const float portraitSize = std::min(kPortraitSize, boxRect.y);
    auto& portrait = layer.Make<engine::Image>(
        prefix + "portrait", engine::Rect{boxRect.x + 8, boxRect.y - portraitSize + 16, portraitSize, portraitSize});
    portrait.SetVisible(false);
    parts.view.portrait = &portrait;

    auto& box = ScreenStyle::Card(layer, prefix + "box", boxRect);
    parts.box = &box;
    auto& name = ScreenStyle::Text(box, prefix + "speaker", {kPadding, kPadding / 2, speaker.width, speaker.height}, "",
                                   speaker.fontSize);
    name.color = ScreenStyle::kGold;
    parts.view.speaker = &name;
    auto& text = ScreenStyle::Text(box, prefix + "line",
                                   {kPadding, kPadding / 2 + speaker.height + kSpeakerGap, line.width, line.height}, "",
                                   line.fontSize);
    text.verticalAlign = engine::Align::Start;
    parts.view.line = &text;
    auto& mark = ScreenStyle::Text(box, prefix + "mark",
                                   {boxWidth - kPadding - kMarkSize, boxHeight - kMarkSize - 10, kMarkSize, kMarkSize}, "▼",
                                   kMarkSize - 6, engine::Align::Center);
    mark.color = ScreenStyle::kGold;
    mark.verticalAlign = engine::Align::Center;
    mark.SetVisible(false);
    parts.mark = &mark;

    // The answers stand in the middle of the room above the portrait, or above the box where that is too small.
    const float answerWidth = file.answer.width + 2 * kPadding;
    const float stack = kAnswers * kAnswerHeight + (kAnswers - 1) * kAnswerGap;
    const float portraitTop = portrait.Frame().y;
    const float room = portraitTop >= stack + 2 * kPadding ? portraitTop : boxRect.y;
    const float top = std::max(0.0f, (room - stack) / 2);
    for (int i = 0; i < kAnswers; ++i) {
        auto& answer = ScreenStyle::PrimaryButton(
            layer, prefix + "choice-" + std::to_string(i + 1),
            {(area.w - answerWidth) / 2, top + static_cast<float>(i) * (kAnswerHeight + kAnswerGap), answerWidth,
             kAnswerHeight},
            "");
        answer.Caption().SetFontSize(file.answer.fontSize);
        answer.SetVisible(false);
        parts.view.answers.push_back(&answer);
    }
    return parts;
}

void StoryDialogBox::Attach(engine::Scene& scene, engine::Flowchart& flowchart, const Parts& parts) {
    flowchart.SetView(parts.view);
    scene.Add<ContinueMark>(flowchart, *parts.mark);
}
