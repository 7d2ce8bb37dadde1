#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

// A stretch of text with one style. A line break is a span of its own.
struct RichTextSpan {
    std::string text;
    bool bold = false;
    bool hasColor = false;  // false: the text component's colour
    Color color{};
    float size = 0.0f;  // resolved size in canvas units
    int link = -1;      // index into RichTextDocument::links, or -1
    bool lineBreak = false;
};

struct RichTextLink {
    std::string id;
    std::string text;
};

struct RichTextDocument {
    std::vector<RichTextSpan> spans;
    std::vector<RichTextLink> links;
};

// Markup of localised texts: <b>, <color=#RRGGBB[AA]> or a colour name, <size=N> or <size=N%>, <link=id> (the id
// may be quoted), <br>, and '\n'. Anything else in angle brackets, and a tag with a bad value, is plain text.
// Unclosed tags run to the end; a stray closing tag is dropped.
class RichText {
public:
    static RichTextDocument Parse(std::string_view text, bool richText, float baseSize, bool baseBold);
    // The same into `into`, reusing its spans' storage.
    static void Parse(std::string_view text, bool richText, float baseSize, bool baseBold, RichTextDocument& into);
    // #RGB, #RRGGBB, #RRGGBBAA or a basic colour name.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace Engine
