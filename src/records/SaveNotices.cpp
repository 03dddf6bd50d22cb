/*
 * Merges notices whose words match around the first quoted name. Each notice is split into head,
 * name and tail and compared with the sentences gathered so far; it then adds its name to a match
 * or starts a new sentence. The result has one line per sentence, ordered by first appearance.
 */
#include "records/SaveNotices.h"

#include <optional>

namespace {

constexpr std::string_view kOpen = "「";
constexpr std::string_view kClose = "」";

// A notice split around the first name it quotes: "存檔" + "「角色資料」" + "已損毀，…".
struct Sentence {
    std::string head;
    std::vector<std::string> names;   // each with its quote marks
    std::string tail;
};

std::optional<Sentence> Split(const std::string& notice) {
    const std::size_t open = notice.find(kOpen);
    if (open == std::string::npos) return std::nullopt;
    // The quote marks take several bytes in UTF-8, so offsets move by the mark's size, not by one.
    const std::size_t close = notice.find(kClose, open + kOpen.size());
    if (close == std::string::npos) return std::nullopt;
    const std::size_t end = close + kClose.size();
    return Sentence{notice.substr(0, open), {notice.substr(open, end - open)}, notice.substr(end)};
}

std::string Join(const Sentence& sentence) {
    std::string text = sentence.head;
    for (std::size_t i = 0; i < sentence.names.size(); ++i) text += (i ? "、" : "") + sentence.names[i];
    return text + sentence.tail;
}

}  // namespace

std::string SaveNotices::Combine(const std::vector<std::string>& notices) {
    std::vector<Sentence> sentences;
    for (const std::string& notice : notices) {
        std::optional<Sentence> split = Split(notice);
        if (!split) {
            // A notice without a quoted name is kept whole as the head. Its empty name list keeps
            // it out of the matching below, so two equal ones both stay.
            sentences.push_back({notice, {}, ""});
            continue;
        }
        Sentence* same = nullptr;
        // The pointer is used only within this pass; a later push_back may move the elements.
        for (Sentence& s : sentences)
            if (!s.names.empty() && s.head == split->head && s.tail == split->tail) same = &s;
        if (!same) {
            sentences.push_back(std::move(*split));
            continue;
        }
        bool known = false;
        // The same notice posted twice names its file once.
        for (const std::string& name : same->names) known = known || name == split->names.front();
        if (!known) same->names.push_back(split->names.front());
    }
    std::string text;
    for (const Sentence& sentence : sentences) text += (text.empty() ? "" : "\n") + Join(sentence);
    return text;
}
