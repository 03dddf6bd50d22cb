#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/HttpTicket.h"

namespace engine {
class Button;
class InputField;
class Label;
struct HttpResponse;
}  // namespace engine

// The feedback screen: posts the player's name and message to the form
// service as two URL-encoded fields. Holds the two input fields, the notice,
// the send button and the pending post.
//
// Mended: the thanks no longer shows at once whatever happens. It shows only
// on a 2xx answer, also one whose body was too large to read (and the message
// is cleared); otherwise the notice says the message could not be sent and both
// texts stay for another try. One post at a time: the send button rests until
// the answer. The name is cut at 20 characters and the message at 1,000.
class content_Reply : public engine::Component {
public:
    content_Reply(engine::InputField& name, engine::InputField& message, engine::Label& notice,
                  engine::Button& sendButton, std::string baseUrl);

    engine::InputField* Name_;
    engine::InputField* Content_;
    engine::Label* tq;
    engine::Button* sendButton;
    std::string BASE_URL;

    void send();
    void Post(std::string name_, std::string content_);

    static constexpr const char* kNameField = "entry.722691260";
    static constexpr const char* kContentField = "entry.372762643";
    static constexpr int kNameLimit = 20;
    static constexpr int kContentLimit = 1000;
    static constexpr const char* kSending = "傳送中...";
    static constexpr const char* kThanks = "感謝您的回饋！";
    static constexpr const char* kFailed = "傳送失敗，請稍後再試。";

private:
    void Answered(const engine::HttpResponse& response);

    engine::HttpTicket post_;
};
