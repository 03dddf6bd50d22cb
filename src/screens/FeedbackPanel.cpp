/*
 * Builds the feedback card under a hidden full-screen shade, then wires its two input fields and
 * two buttons to a content_Reply component added to the same scene. Typing in the message field
 * updates the counter, the send button hands over to content_Reply::send, and the close button
 * hides the shade. The controls are made first because the component is given references to them.
 * The listeners hold references too, so controls and component must live as long as the buttons
 * can be pressed.
 */
#include "screens/FeedbackPanel.h"

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Utf8.h"
#include "screens/ScreenStyle.h"
#include "services/content_Reply.h"

engine::Control& FeedbackPanel::Build(engine::Scene& scene, const std::string& formUrl) {
    auto& shade = scene.Root().Make<engine::Control>("feedback/panel", engine::Rect{0, 0, 720, 1280});
    shade.fill = ScreenStyle::kShade;
    shade.onTap = [] {};   // the shade swallows taps meant for the title below
    shade.SetVisible(false);
    // Opaque, and clear of the title's buttons, so nothing of the title shows through.
    auto& card = ScreenStyle::Card(shade, "feedback/card", {50, 110, 620, 730});
    ScreenStyle::Text(card, "feedback/title", {0, 24, 620, 64}, "意見回饋", ScreenStyle::kTitleSize - 6,
                      engine::Align::Center);
    ScreenStyle::Text(card, "feedback/name_label", {44, 96, 532, 40}, "名字", ScreenStyle::kSmallSize)
        .color = ScreenStyle::kMuted;
    auto& name = card.Make<engine::InputField>("feedback/name", engine::Rect{40, 140, 540, 72}, "名字（可不填）",
                                               content_Reply::kNameLimit);
    ScreenStyle::Text(card, "feedback/message_label", {44, 228, 330, 40}, "想對我們說的話", ScreenStyle::kSmallSize)
        .color = ScreenStyle::kMuted;
    auto& count = ScreenStyle::Text(card, "feedback/count", {380, 228, 196, 40}, "", ScreenStyle::kSmallSize,
                                    engine::Align::End);
    count.color = ScreenStyle::kMuted;
    auto& message = card.Make<engine::InputField>("feedback/message", engine::Rect{40, 272, 540, 260},
                                                  "寫下建議或遇到的問題", content_Reply::kContentLimit);
    message.multiline = true;
    message.fontSize = ScreenStyle::kBodySize;
    // How much of the message's room is used.
    message.onValueChanged = [&count](const std::string& text) {
        // The string's own size would count bytes: two Chinese characters such as "名字" take 6
        // bytes in UTF-8, so the count goes through Utf8::Length.
        count.SetText(std::to_string(engine::Utf8::Length(text)) + "/" + std::to_string(content_Reply::kContentLimit));
    };
    // Run once by hand, since the label starts blank and would stay so until the first edit.
    message.onValueChanged("");
    auto& result = ScreenStyle::Text(card, "feedback/result", {40, 546, 540, 56}, "", ScreenStyle::kBodySize,
                                     engine::Align::Center);
    result.color = ScreenStyle::kGold;
    auto& sendButton = ScreenStyle::PrimaryButton(card, "feedback/send", {60, 620, 240, 80}, "送出");
    auto& close = ScreenStyle::SecondaryButton(card, "feedback/close", {320, 620, 240, 80}, "關閉");

    auto& reply = scene.Add<content_Reply>(name, message, result, sendButton, formUrl);
    sendButton.AddListener([&reply] {
        // Focus leaves the input field before the send starts.
        reply.GetEngine().Focus(nullptr);
        reply.send();
    });
    close.AddListener([&shade, &reply] {
        reply.GetEngine().Focus(nullptr);
        // Only hides: this listener clears neither the fields nor the result line.
        shade.SetVisible(false);
    });
    return shade;
}
