#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

// Objects keep their members in insertion order: saved documents are written in their declared order.
using Json = nlohmann::ordered_json;

// The outcome of reading JSON: success, or a message that says what went wrong and where.
class JsonStatus {
public:
    static JsonStatus Ok() { return JsonStatus(); }
    static JsonStatus Fail(std::string message, size_t position = npos) {
        JsonStatus s;
        s._ok = false;
        s._message = std::move(message);
        s._position = position;
        return s;
    }

    bool IsOk() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const std::string& Message() const { return _message; }
    // Byte offset in the text where a parse failed; npos for failures that are not about the text's syntax.
    size_t Position() const { return _position; }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    bool _ok = true;
    std::string _message;
    size_t _position = npos;
};

// Arrays and objects nested deeper than this are refused before anything is built: copying, comparing, writing
// and reading a value into records recurse once per level, and no file of the game nests half as deep.
inline constexpr int kJsonMaxDepth = 64;

// Parses a whole text: the one way every reader of a file turns text into JSON. Never throws: malformed text,
// trailing garbage, invalid UTF-8 and too deep nesting give a failure naming the line, column and byte offset.
// On failure `out` is left unchanged.
JsonStatus ParseJson(std::string_view text, Json& out);
// The same for readers that keep their members in no particular order.
JsonStatus ParseJson(std::string_view text, nlohmann::json& out);

// Compact (indent < 0) or indented text. Never throws: invalid UTF-8 in strings is replaced by U+FFFD, and NaN or
// infinite numbers become null.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace Engine
