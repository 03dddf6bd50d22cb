#include "services/content_Reply.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

content_Reply::content_Reply(engine::InputField& name, engine::InputField& message, engine::Label& notice,
                             engine::Button& sendButton_, std::string baseUrl)
    : Name_(&name), Content_(&message), tq(&notice), sendButton(&sendButton_), BASE_URL(std::move(baseUrl)) {
    Name_->characterLimit = kNameLimit;
    Content_->characterLimit = kContentLimit;
}

void content_Reply::send() {
    if (post_.Pending()) return;
    Post(Name_->Text(), Content_->Text());
}

void content_Reply::Post(std::string name_, std::string content_) {
    engine::Http* http = engine::Http::Of(GetEngine());
    if (BASE_URL.empty() || !http) {
        GetEngine().GetLog().Write("content_Reply: no form address or web access");
        tq->SetText(kFailed);
        return;
    }
    // Cut again here because Post takes strings from its caller, which need not have passed the
    // input fields' limits.
    engine::HttpRequest::Fields form{{kNameField, engine::Utf8::Prefix(name_, kNameLimit)},
                                     {kContentField, engine::Utf8::Prefix(content_, kContentLimit)}};
    tq->SetText(kSending);
    // Disabled only after the early return above, so a post that never starts leaves the button
    // usable; Answered enables it before looking at the outcome.
    sendButton->SetInteractable(false);
    post_ = http->PostForm(BASE_URL, std::move(form), [this](const engine::HttpResponse& response) { Answered(response); });
}

void content_Reply::Answered(const engine::HttpResponse& response) {
    sendButton->SetInteractable(true);
    // A 2xx status means the form was taken, even when the answer's body could not be read whole.
    if (!response.Accepted()) {
        GetEngine().GetLog().Write("content_Reply: failed: " + response.Failure());
        tq->SetText(kFailed);
        return;
    }
    GetEngine().GetLog().Write(response.error.empty() ? std::string("content_Reply: sent")
                                                      : "content_Reply: sent (its answer: " + response.error + ")");
    tq->SetText(kThanks);
    Content_->SetText("");
}
