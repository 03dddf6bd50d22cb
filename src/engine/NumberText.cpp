#include "engine/NumberText.h"

namespace engine {

std::string NumberText::Grouped(std::int64_t value) { return Grouped(std::to_string(value)); }

std::string NumberText::Grouped(std::string_view number) {
    const std::size_t begin = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    std::size_t end = begin;
    while (end < number.size() && number[end] >= '0' && number[end] <= '9') ++end;
    std::string out(number.substr(0, begin));
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin && (end - i) % 3 == 0) out += ',';
        out += number[i];
    }
    return out.append(number.substr(end));
}

}  // namespace engine
