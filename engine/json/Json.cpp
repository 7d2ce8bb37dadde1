/*
 * Reads and writes JSON text and turns the parser's exceptions into a JsonStatus. Both ParseJson
 * overloads share one template: it scans the brackets for depth, parses into a local document and
 * moves that out only on success. Failures get a cleaned message and, where the parser can tell, a
 * byte offset counted from 0. One kind of failure carries no offset, and for it the text is walked
 * a second time.
 */
#include "engine/json/Json.h"

#include <exception>

namespace Engine {

namespace {

// Finds the first bracket that opens a level beyond the limit, skipping string contents. Unbalanced or otherwise
// malformed text is left for the parser to report.
size_t FindTooDeep(std::string_view text, int limit) {
    // With a limit of 1, the text [[ returns 1, the offset of the second bracket. The scan is a
    // plain loop, so deep input cannot exhaust the stack here.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string. A
            // backslash at the very end just ends the loop.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket must not take the depth below 0, or later levels would be
            // undercounted.
            if (depth > 0) --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the id says nothing to a reader.
std::string WithoutExceptionId(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        // Cuts through the first closing bracket and space; a message without them is kept whole.
        size_t end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

// The parser reports some failures (a number too big for a double) without a position; walking the text once more
// with a handler that does nothing finds it.
template <class Document>
class ErrorPosition : public nlohmann::json_sax<Document> {
    using Base = nlohmann::json_sax<Document>;
    using number_integer_t = typename Base::number_integer_t;
    using number_unsigned_t = typename Base::number_unsigned_t;
    using number_float_t = typename Base::number_float_t;
    using string_t = typename Base::string_t;
    using binary_t = typename Base::binary_t;

public:
    // Stays 0 when the walk meets no error.
    size_t position = 0;
    // Returning true tells the parser to go on, so each value is accepted and dropped.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        position = at;
        // Stops the walk at the first error, the one being looked for.
        return false;
    }
};

// nlohmann counts the offending byte from 1.
size_t ByteOffset(size_t fromOne) {
    // Byte 5 becomes offset 4. A 0 stays 0, since subtracting from it would wrap to a huge value.
    return fromOne > 0 ? fromOne - 1 : 0;
}

template <class Document>
JsonStatus Parse(std::string_view text, Document& out) {
    // Runs before the parser, so text that is too deep builds no document.
    size_t deep = FindTooDeep(text, kJsonMaxDepth);
    if (deep != std::string_view::npos) {
        return JsonStatus::Fail(
            "JSON nested deeper than " + std::to_string(kJsonMaxDepth) + " levels at byte " + std::to_string(deep),
            deep);
    }
    try {
        // Parsed into a local, so an exception leaves the caller's value as it was. The end is
        // passed explicitly because a string_view need not end in a null.
        Document parsed = Document::parse(text.data(), text.data() + text.size());
        out = std::move(parsed);
        return JsonStatus::Ok();
    } catch (const nlohmann::json::parse_error& e) {
        size_t position = ByteOffset(e.byte);
        return JsonStatus::Fail("JSON " + WithoutExceptionId(e.what()) + " (byte " + std::to_string(position) + ")",
                                position);
    } catch (const nlohmann::json::out_of_range& e) {
        ErrorPosition<Document> finder;
        // The handler receives the error through parse_error, so this walk reports the position
        // without throwing for it.
        Document::sax_parse(text.data(), text.data() + text.size(), &finder);
        size_t position = ByteOffset(finder.position);
        return JsonStatus::Fail("JSON " + WithoutExceptionId(e.what()) + " at byte " + std::to_string(position),
                                position);
    } catch (const std::exception& e) {
        // Anything else has no place in the text, so Position() stays npos.
        return JsonStatus::Fail(std::string("JSON could not be read: ") + WithoutExceptionId(e.what()));
    }
}

}  // namespace

JsonStatus ParseJson(std::string_view text, Json& out) {
    return Parse(text, out);
}

JsonStatus ParseJson(std::string_view text, nlohmann::json& out) {
    return Parse(text, out);
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
