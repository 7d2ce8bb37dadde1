#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Font.h"
#include "engine/render/RichText.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> font;
    float size = 40.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
};

// One styled piece of one line, placed in the rect's local space (y up).
struct TextRun {
    std::string text;
    float x = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;
    float size = 0.0f;
    bool bold = false;
    bool hasColor = false;
    Color color{};
    int link = -1;
    float ascent = 0.0f;
    float descent = 0.0f;

    Rect Box() const { return {x, baseline - descent, width, ascent + descent}; }
};

struct TextLayoutResult {
    // From the block pool: each damage number lays out a fresh text.
    std::vector<TextRun, BlockPoolAllocator<TextRun>> runs;
    std::vector<RichTextLink> links;
    int lineCount = 0;
    // Width of the widest line and height of all lines, as laid out.
    float width = 0.0f;
    float height = 0.0f;

    // The link under a point of the rect's local space, or -1.
    int LinkAt(Vector2 localPoint) const;
};

// Breaks (rich) text into lines inside a rect and aligns them. With Truncate, lines below the rect are dropped,
// but the first line always stays, so a rect a little short for its font still shows its text.
class TextLayout {
public:
    static TextLayoutResult Build(std::string_view text, const TextSettings& settings, Rect rect);
    // The same into `into`, reusing its runs' storage: a text laid out again asks the heap for nothing.
    static void Build(std::string_view text, const TextSettings& settings, Rect rect, TextLayoutResult& into);
    // Width of the widest line without wrapping.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    // Height of all lines when wrapped at `width` (unwrapped with Overflow).
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);
};

}  // namespace Engine
