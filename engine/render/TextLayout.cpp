/*
 * Turns text into lines and then into positioned runs. ScratchFor() parses the text into spans,
 * Builder cuts the spans into tokens and places them on lines, and Build() aligns the lines and
 * merges tokens into the runs of the result. The two Preferred functions stop after the lines and
 * only measure them. Document and lines live in storage kept for each thread, and tokens are views
 * into it, so whatever outlives a call has to be copied out.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {

// Length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// A sequence cut off by the end of the text yields its lead byte alone. For the bytes E4 B8 AD the
// result is 0x4000 | 0xE00 | 0x2D = 0x4E2D.
uint32_t Decode(std::string_view s, size_t i, size_t len) {
    const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    if (len == 1 || i + len > s.size()) return b(0);
    if (len == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (len == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// East Asian scripts break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    // The single threshold also takes in everything above it, such as emoji; Latin, Greek and
    // Cyrillic letters lie below it.
    return cp >= 0x2E80;
}

struct Token {
    // A view of the span's text (or of kSpaces, for a run of blanks with tabs), alive while the document is.
    std::string_view text;
    // Index into the document's spans, where Build() finds the style.
    int span = 0;
    float width = 0.0f;
    bool space = false;
};

// Each blank of a run with tabs becomes one space; runs longer than this string are placed in
// several pieces.
constexpr std::string_view kSpaces = "                                                                ";

struct Line {
    std::vector<Token> tokens;
    float width = 0.0f;  // without trailing spaces
    float ascent = 0.0f;
    float descent = 0.0f;
    // Zero means that no style has been noted yet; Lines() uses that to find empty lines.
    float height = 0.0f;
};

// Lines built over kept storage: a text laid out again reuses the earlier layout's lines and tokens.
class Builder {
public:
    Builder(const RichTextDocument& doc, const TextSettings& s, std::vector<Line>& storage)
        : _doc(doc), _s(s), _lines(storage) {}

    // The number of lines, the first ones of the storage.
    size_t Lines(bool wrap, float maxWidth) {
        _wrap = wrap;
        _maxWidth = maxWidth;
        _count = 0;
        // There is a line from the start, so empty text counts as one line and Back() has
        // something to return.
        NewLine();
        int lastSpan = 0;
        for (size_t si = 0; si < _doc.spans.size(); ++si) {
            const RichTextSpan& span = _doc.spans[si];
            lastSpan = static_cast<int>(si);
            if (span.lineBreak) {
                // The break's own style is noted before the line is closed, so a blank line
                // between two breaks still has a height.
                NoteSize(Back(), span.size, span.bold);
                NewLine();
                continue;
            }
            Tokenize(span, static_cast<int>(si));
        }
        for (size_t li = 0; li < _count; ++li) {
            Line& line = _lines[li];
            if (line.height <= 0.0f) {
                // An empty line takes the size of the style around it.
                const RichTextSpan* span = _doc.spans.empty() ? nullptr : &_doc.spans[static_cast<size_t>(lastSpan)];
                NoteSize(line, span ? span->size : _s.size, span ? span->bold : _s.bold);
            }
        }
        return _count;
    }

private:
    Line& Back() { return _lines[_count - 1]; }

    // Growing the storage can move the lines, so a Line reference taken before this call must not
    // be used after it. Lines beyond _count may hold views of an earlier text and must not be
    // read.
    Line& NewLine() {
        if (_count == _lines.size()) _lines.emplace_back();
        Line& line = _lines[_count++];
        line.tokens.clear();
        line.width = line.ascent = line.descent = line.height = 0.0f;
        return line;
    }

    float Measure(std::string_view text, const RichTextSpan& span) const {
        return _s.font ? _s.font->MeasureWidth(text, span.size, span.bold) : 0.0f;
    }

    // Values only grow, so the largest style on a line sets its height. Line spacing scales the
    // height alone; Build() spreads the difference around the glyphs. Without a font, lines keep a
    // height of zero.
    void NoteSize(Line& line, float size, bool bold) const {
        if (!_s.font) return;
        line.ascent = std::max(line.ascent, _s.font->Ascent(size, bold));
        line.descent = std::max(line.descent, _s.font->Descent(size, bold));
        line.height = std::max(line.height, _s.font->LineHeight(size, bold) * _s.lineSpacing);
    }

    void Tokenize(const RichTextSpan& span, int index) {
        const std::string_view t = span.text;
        size_t i = 0;
        while (i < t.size()) {
            const bool space = t[i] == ' ' || t[i] == '\t';
            size_t j = i;
            if (space) {
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
            } else {
                // A word ends at a blank or before a character that breaks anywhere; such a
                // character becomes a token of its own when it comes first. "ab中c d" gives "ab",
                // "中", "c", " " and "d".
                while (j < t.size() && t[j] != ' ' && t[j] != '\t') {
                    const size_t len = SequenceLength(static_cast<unsigned char>(t[j]));
                    if (BreaksAnywhere(Decode(t, j, len))) {
                        if (j == i) j += len;
                        break;
                    }
                    j += len;
                }
                // A sequence cut off at the end of the span can step past it.
                j = std::min(j, t.size());
            }
            const std::string_view text = t.substr(i, j - i);
            if (space && text.find('\t') != std::string_view::npos) {
                // Tabs are laid out as spaces.
                for (size_t k = 0; k < text.size(); k += kSpaces.size())
                    Place(Token{kSpaces.substr(0, std::min(kSpaces.size(), text.size() - k)), index, 0.0f, true}, span);
            } else {
                Place(Token{text, index, 0.0f, space}, span);
            }
            i = j;
        }
    }

    // The order of the checks matters: a word that does not fit first moves to a fresh line, and
    // only if it is too wide for an empty line is it split.
    void Place(Token token, const RichTextSpan& span) {
        token.width = Measure(token.text, span);
        Line* line = &Back();
        const float right = LineEnd(*line);
        // Blanks never cause a wrap; they may hang past the edge. With a limit of 100, a line
        // ending at 60 and a word of 45 give 105, so the word moves down. The slack of 0.01 keeps
        // rounding from wrapping text that just fits.
        if (_wrap && !token.space && !line->tokens.empty() && right + token.width > _maxWidth + 0.01f)
            line = &NewLine();
        // With wrapping on, this also drops blanks after a hard line break; those at the very
        // start of the text stay.
        if (token.space && _wrap && line->tokens.empty() && _count > 1) return;  // no leading space on a wrap
        if (_wrap && !token.space && line->tokens.empty() && token.width > _maxWidth + 0.01f) {
            SplitLongWord(token, span);
            return;
        }
        Append(*line, token, span);
    }

    // A word wider than the line is broken between characters.
    void SplitLongWord(const Token& token, const RichTextSpan& span) {
        const std::string_view word = token.text;
        size_t from = 0;  // the chunk is word[from, i)
        size_t i = 0;
        while (i < word.size()) {
            const size_t len = SequenceLength(static_cast<unsigned char>(word[i]));
            const std::string_view next = word.substr(from, i + len - from);
            // The test i > from gives each chunk at least one character, so even a width of zero
            // makes progress. With characters 10 wide and a limit of 25, "abcde" becomes "ab",
            // "cd" and "e".
            if (i > from && Measure(next, span) > _maxWidth + 0.01f) {
                const std::string_view chunk = word.substr(from, i - from);
                Append(Back(), Token{chunk, token.span, Measure(chunk, span), false}, span);
                NewLine();
                from = i;
            }
            i += len;
        }
        // The rest stays on the open line, so the tokens that follow can continue after it.
        if (from < word.size()) {
            const std::string_view chunk = word.substr(from);
            Append(Back(), Token{chunk, token.span, Measure(chunk, span), false}, span);
        }
    }

    static float LineEnd(const Line& line) {
        float x = 0.0f;
        for (const Token& t : line.tokens) x += t.width;
        return x;
    }

    void Append(Line& line, Token token, const RichTextSpan& span) {
        NoteSize(line, span.size, span.bold);
        line.tokens.push_back(token);
        float x = 0.0f;
        float width = 0.0f;
        // Width reaches to the end of the last word: tokens of 30, a blank of 5 and 20 give 55,
        // and another blank leaves it at 55. Right and centre alignment thus ignore trailing
        // blanks.
        for (const Token& t : line.tokens) {
            x += t.width;
            if (!t.space) width = x;
        }
        line.width = width;
    }

    const RichTextDocument& _doc;
    const TextSettings& _s;
    std::vector<Line>& _lines;
    size_t _count = 0;
    bool _wrap = false;
    float _maxWidth = 0.0f;
};

// The document and lines of the latest layout on this thread, kept for their storage.
struct Scratch {
    RichTextDocument doc;
    std::vector<Line> lines;
};

// The next call on the same thread overwrites what this returns, so only one layout can be in
// progress per thread.
Scratch& ScratchFor(std::string_view text, const TextSettings& s) {
    thread_local Scratch scratch;
    RichText::Parse(text, s.richText, s.size, s.bold, scratch.doc);
    return scratch;
}

float TotalHeight(const std::vector<Line>& lines, size_t count) {
    float h = 0.0f;
    for (size_t i = 0; i < count; ++i) h += lines[i].height;
    return h;
}

}  // namespace

int TextLayoutResult::LinkAt(Vector2 p) const {
    // Where boxes overlap, the earliest run with a link wins.
    for (const TextRun& run : runs)
        if (run.link >= 0 && run.Box().Contains(p)) return run.link;
    return -1;
}

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& s, Rect rect) {
    TextLayoutResult result;
    Build(text, s, rect, result);
    return result;
}

void TextLayout::Build(std::string_view text, const TextSettings& s, Rect rect, TextLayoutResult& result) {
    Scratch& scratch = ScratchFor(text, s);
    const RichTextDocument& doc = scratch.doc;
    const std::vector<Line>& lines = scratch.lines;
    size_t count = Builder(doc, s, scratch.lines).Lines(s.horizontalOverflow == HorizontalWrapMode::Wrap, rect.width);

    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0.0f;
        size_t keep = 0;
        while (keep < count && (keep == 0 || h + lines[keep].height <= rect.height + 0.01f)) h += lines[keep++].height;
        count = keep;
    }
    const float blockHeight = TotalHeight(lines, count);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1. Reordering the enum would break alignment.
    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    // `top` is the upper edge of the next line, with y pointing up. For a rect from 0 to 100 and a
    // block 40 high it starts at 100, 70 or 40 for upper, middle and lower.
    float top = rect.YMax();
    if (row == 1) top = rect.YMax() - (rect.height - blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    result.width = 0.0f;
    size_t runCount = 0;  // runs reuse the kept ones and their text's storage
    for (size_t li = 0; li < count; ++li) {
        const Line& line = lines[li];
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.XMax() - line.width;
        // Half of the height left over by ascent and descent goes above the text: with top 100,
        // height 30, ascent 16 and descent 4, the baseline is 100 - 16 - 5 = 79.
        const float baseline = top - line.ascent - (line.height - line.ascent - line.descent) * 0.5f;
        int runSpan = -1;  // span of the line's last run
        for (const Token& token : line.tokens) {
            const RichTextSpan& span = doc.spans[static_cast<size_t>(token.span)];
            // Neighbouring tokens of one span join into one run. Since runSpan starts at -1 on
            // every line, a run never crosses a line.
            if (token.span == runSpan) {
                result.runs[runCount - 1].text += token.text;
                result.runs[runCount - 1].width += token.width;
            } else {
                if (runCount == result.runs.size()) result.runs.emplace_back();
                // A reused run still holds its earlier values, so every field has to be assigned
                // here, including any added to TextRun later.
                TextRun& run = result.runs[runCount++];
                run.text.assign(token.text);
                run.x = x;
                run.baseline = baseline;
                run.width = token.width;
                run.size = span.size;
                run.bold = span.bold;
                run.hasColor = span.hasColor;
                run.color = span.color;
                run.link = span.link;
                run.ascent = s.font ? s.font->Ascent(span.size, span.bold) : 0.0f;
                run.descent = s.font ? s.font->Descent(span.size, span.bold) : 0.0f;
                runSpan = token.span;
            }
            x += token.width;
        }
        top -= line.height;
        result.width = std::max(result.width, line.width);
    }
    // Drops runs left from a longer earlier layout.
    result.runs.resize(runCount);
    result.height = blockHeight;
    result.lineCount = static_cast<int>(count);
    result.links = doc.links;
}

float TextLayout::PreferredWidth(std::string_view text, const TextSettings& s) {
    Scratch& scratch = ScratchFor(text, s);
    // The width of 0 is ignored because wrapping is off.
    const size_t count = Builder(scratch.doc, s, scratch.lines).Lines(false, 0.0f);
    float w = 0.0f;
    for (size_t i = 0; i < count; ++i) w = std::max(w, scratch.lines[i].width);
    return w;
}

// Truncation is not applied here, so the result can exceed the height that Build() reports for a
// short rect.
float TextLayout::PreferredHeight(std::string_view text, const TextSettings& s, float width) {
    Scratch& scratch = ScratchFor(text, s);
    const size_t count =
        Builder(scratch.doc, s, scratch.lines).Lines(s.horizontalOverflow == HorizontalWrapMode::Wrap, width);
    return TotalHeight(scratch.lines, count);
}

}  // namespace Engine
