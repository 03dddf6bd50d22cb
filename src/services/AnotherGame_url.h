#pragma once
#include <string>

#include "engine/Component.h"

// The title's link to another game: opens its store page, the address bound
// to the link button, in the system browser (only logged when headless).
class AnotherGame_url : public engine::Component {
public:
    void GoWebsite(const std::string& url);
};
