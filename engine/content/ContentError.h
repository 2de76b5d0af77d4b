#pragma once
// A fault in authored content: names the file, the place inside it (a JSON pointer) and what is wrong.
#include <stdexcept>
#include <string>

namespace engine {

struct Origin {
    std::string file;
    std::string pointer;  // JSON pointer inside the file, "" for the whole document

    Origin Child(const std::string& key) const { return {file, pointer + "/" + key}; }
    Origin Child(std::size_t index) const { return Child(std::to_string(index)); }
    std::string Describe() const { return pointer.empty() ? file : file + " at " + pointer; }
};

class ContentError : public std::runtime_error {
public:
    ContentError(const Origin& origin, const std::string& message)
        : std::runtime_error(origin.Describe() + ": " + message), _origin(origin), _message(message) {}
    const Origin& Where() const { return _origin; }
    const std::string& Message() const { return _message; }

private:
    Origin _origin;
    std::string _message;
};

}  // namespace engine
