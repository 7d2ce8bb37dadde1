/*
 * Turns marked-up text into a flat list of spans, each with its complete style, plus a list of
 * links. Parse walks the text once, gathering characters in a pending buffer; each tag or newline
 * first flushes that buffer as a span in the style on top of a stack, then changes the stack or
 * adds a break. Opening tags push a full copy of the style with their change, and closing tags
 * rebuild what was pushed after them. A tag that is not understood stays in the text as written.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace Engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Removes one pair of matching quotes; mismatched ones, as in "red', stay and make the value fail
// later.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view s) {
    s = Trim(s);
    if (s.empty() || s.size() > 32) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise. The length limit above
    // keeps this copy small.
    const std::string text(s);
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // The whole text must be a number, so 12px fails. The negated test rejects NaN along with
    // negatives.
    if (!end || *end != '\0' || !(v >= 0.0f) || v > 10000.0f) return std::nullopt;
    return v;
}

// A complete style rather than a difference, so the top of the stack is all a span needs. The link
// is an index into the document's links, or -1 outside one.
struct Style {
    bool bold;
    std::optional<Color> color;
    float size;
    int link;
};

}  // namespace

// Leaves `out` untouched when it returns false.
bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        int d[8] = {};
        for (size_t i = 0; i < value.size() && i < 8; ++i)
            if ((d[i] = HexDigit(value[i])) < 0) return false;
        // Two digits make one channel: 80 is 8 * 16 + 0 = 128, divided by 255.
        auto pair = [&](int i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
        if (value.size() == 3) {
            // A single digit stands for itself doubled, and 17 does that: #f80 gives 255, 136 and
            // 0.
            out = {static_cast<float>(d[0] * 17) / 255.0f, static_cast<float>(d[1] * 17) / 255.0f,
                   static_cast<float>(d[2] * 17) / 255.0f, 1.0f};
            return true;
        }
        if (value.size() == 6 || value.size() == 8) {
            out = {pair(0), pair(2), pair(4), value.size() == 8 ? pair(6) : 1.0f};
            return true;
        }
        return false;
    }
    static const struct {
        const char* name;
        Color color;
    } kNamed[] = {{"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
                  {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
                  {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
                  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
                  {"purple", {0.5f, 0, 0.5f, 1}}};
    for (const auto& n : kNamed)
        if (EqualsNoCase(value, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}

RichTextDocument RichText::Parse(std::string_view text, bool richText, float baseSize, bool baseBold) {
    RichTextDocument doc;
    Parse(text, richText, baseSize, baseBold, doc);
    return doc;
}

// Overwrites `doc` while reading `text`, so the text must not be a view into the document's own
// strings.
void RichText::Parse(std::string_view text, bool richText, float baseSize, bool baseBold, RichTextDocument& doc) {
    // Kept between calls, so text laid out again (a countdown, a score) asks the heap for nothing.
    thread_local std::vector<Style> stack;
    thread_local std::vector<char> kinds;
    thread_local std::string pending;
    // The base style stays at the bottom, with a kind no closing tag matches, so stack.back() is
    // valid throughout.
    stack.assign(1, Style{baseBold, std::nullopt, baseSize, -1});
    // Which tag opened each pushed style, so a closing tag pops the latest of its kind.
    kinds.assign(1, '\0');
    pending.clear();
    doc.links.clear();
    size_t spanCount = 0;
    // The next span, reusing a kept one and its text's storage.
    auto nextSpan = [&]() -> RichTextSpan& {
        if (spanCount == doc.spans.size()) doc.spans.emplace_back();
        RichTextSpan& span = doc.spans[spanCount++];
        span.text.clear();
        span.bold = false;
        span.hasColor = false;
        span.color = Color{};
        span.size = 0.0f;
        span.link = -1;
        span.lineBreak = false;
        return span;
    };

    // Ends the current run of text; with nothing pending it adds no span. It must run before the
    // style stack changes, or earlier text would take the new style.
    auto flush = [&] {
        if (pending.empty()) return;
        const Style& s = stack.back();
        RichTextSpan& span = nextSpan();
        span.text.assign(pending);
        span.bold = s.bold;
        span.hasColor = s.color.has_value();
        if (s.color) span.color = *s.color;
        span.size = s.size;
        span.link = s.link;
        // A link's text gathers across style changes, so a link with one bold word yields several
        // spans but one complete text.
        if (span.link >= 0) doc.links[static_cast<size_t>(span.link)].text += span.text;
        pending.clear();
    };
    auto lineBreak = [&] {
        flush();
        RichTextSpan& span = nextSpan();
        // A break is a span without text. It keeps the current size and weight, so an empty line
        // still has a style to be measured with, and it adds nothing to a link's text.
        span.lineBreak = true;
        span.size = stack.back().size;
        span.bold = stack.back().bold;
    };
    auto close = [&](char kind) {
        // Searches from the newest entry down and stops above the base style. Without a match
        // nothing changes, yet the closing tag still vanishes from the text.
        for (size_t i = kinds.size(); i-- > 1;)
            if (kinds[i] == kind) {
                flush();
                // Styles pushed after it keep applying: rebuild them over the popped one's parent.
                std::vector<char> laterKinds(kinds.begin() + static_cast<long>(i) + 1, kinds.end());
                std::vector<Style> later(stack.begin() + static_cast<long>(i) + 1, stack.end());
                stack.resize(i);
                kinds.resize(i);
                // Each later style takes only its own change from the old copy and the rest from
                // its new parent. In <b><size=40>x</b>y, the y keeps size 40 but loses the bold.
                for (size_t k = 0; k < later.size(); ++k) {
                    Style s = stack.back();
                    switch (laterKinds[k]) {
                        case 'b':
                            s.bold = true;
                            break;
                        case 'c':
                            s.color = later[k].color;
                            break;
                        case 's':
                            s.size = later[k].size;
                            break;
                        case 'l':
                            s.link = later[k].link;
                            break;
                        default:
                            break;
                    }
                    stack.push_back(s);
                    kinds.push_back(laterKinds[k]);
                }
                return;
            }
    };
    auto push = [&](char kind, Style s) {
        flush();
        stack.push_back(s);
        kinds.push_back(kind);
    };

    // Returns true when the tag was understood (and applied).
    auto applyTag = [&](std::string_view tag) -> bool {
        tag = Trim(tag);
        std::string_view name = tag;
        std::string_view value;
        const size_t eq = tag.find('=');
        if (eq != std::string_view::npos) {
            name = Trim(tag.substr(0, eq));
            value = tag.substr(eq + 1);
        }
        const bool closing = !name.empty() && name.front() == '/';
        if (closing) name.remove_prefix(1);
        Style s = stack.back();
        if (EqualsNoCase(name, "b")) {
            if (closing) {
                close('b');
            } else {
                // A value makes this tag not understood, so <b=1> is shown as text.
                if (eq != std::string_view::npos) return false;
                s.bold = true;
                push('b', s);
            }
            return true;
        }
        if (EqualsNoCase(name, "br")) {
            if (eq != std::string_view::npos) return false;
            lineBreak();
            return true;
        }
        if (EqualsNoCase(name, "color")) {
            if (closing) {
                close('c');
                return true;
            }
            Color c;
            if (!ParseColor(value, c)) return false;
            s.color = c;
            push('c', s);
            return true;
        }
        if (EqualsNoCase(name, "size")) {
            if (closing) {
                close('s');
                return true;
            }
            std::string_view v = Unquote(value);
            const bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            const std::optional<float> n = ParseNumber(v);
            if (!n) return false;
            // A percentage is of the base size, not of the enclosing size: with a base of 30, 150%
            // gives 45 even inside another size tag.
            s.size = percent ? baseSize * *n / 100.0f : *n;
            push('s', s);
            return true;
        }
        if (EqualsNoCase(name, "link")) {
            if (closing) {
                close('l');
                return true;
            }
            if (eq == std::string_view::npos) return false;
            // The index is taken before the link is added. Links are not removed during a parse,
            // so it stays valid for spans made later.
            s.link = static_cast<int>(doc.links.size());
            doc.links.push_back({std::string(Unquote(value)), {}});
            push('l', s);
            return true;
        }
        return false;
    };

    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        // Dropped, so a Windows line ending counts as one break.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (richText && c == '<') {
            const size_t end = text.find('>', i + 1);
            // On failure only the '<' becomes text and scanning goes on right after it. In "1 < 2
            // <b>x", the first try reads " 2 <b" and fails, but the real tag is still found.
            if (end != std::string_view::npos && applyTag(text.substr(i + 1, end - i - 1))) {
                i = end + 1;
                continue;
            }
        }
        pending += c;
        ++i;
    }
    flush();
    // Cuts off spans left over from a longer earlier text in the same document.
    doc.spans.resize(spanCount);
}

}  // namespace Engine
