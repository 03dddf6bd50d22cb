#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One web request as the game asks for it: a GET of a text, or a form POST
// whose fields curl URL-encodes and sends in the order given.
struct HttpRequest {
    enum class Method { Get, PostForm };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    Method method = Method::Get;
    std::string url;
    Fields fields;

    const char* MethodName() const { return method == Method::Get ? "GET" : "POST"; }
};

}  // namespace engine
