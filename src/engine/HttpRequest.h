#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One web request as the game asks for it: a GET of a text, or a form POST
// whose fields are URL-encoded and sent in the order given.
struct HttpRequest {
    enum class Method { Get, PostForm };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    Method method = Method::Get;
    std::string url;
    Fields fields;

    const char* MethodName() const { return method == Method::Get ? "GET" : "POST"; }
    // The fields as an application/x-www-form-urlencoded body: every byte but the unreserved
    // characters (letters, digits, "-._~") written as %XX, so UTF-8 text goes through whole.
    std::string FormBody() const;
};

}  // namespace engine
