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

uint32_t Decode(std::string_view s, size_t i, size_t len) {
    const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    if (len == 1 || i + len > s.size()) return b(0);
    if (len == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (len == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// East Asian scripts break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    return cp >= 0x2E80;
}

struct Token {
    std::string text;
    int span = 0;
    float width = 0.0f;
    bool space = false;
};

struct Line {
    std::vector<Token> tokens;
    float width = 0.0f;  // without trailing spaces
    float ascent = 0.0f;
    float descent = 0.0f;
    float height = 0.0f;
};

class Builder {
public:
    Builder(const RichTextDocument& doc, const TextSettings& s) : _doc(doc), _s(s) {}

    std::vector<Line> Lines(bool wrap, float maxWidth) {
        _wrap = wrap;
        _maxWidth = maxWidth;
        _lines.clear();
        _lines.emplace_back();
        int lastSpan = 0;
        for (size_t si = 0; si < _doc.spans.size(); ++si) {
            const RichTextSpan& span = _doc.spans[si];
            lastSpan = static_cast<int>(si);
            if (span.lineBreak) {
                NoteSize(_lines.back(), span.size, span.bold);
                _lines.emplace_back();
                continue;
            }
            Tokenize(span, static_cast<int>(si));
        }
        for (Line& line : _lines) {
            if (line.height <= 0.0f) {
                // An empty line takes the size of the style around it.
                const RichTextSpan* span = _doc.spans.empty() ? nullptr : &_doc.spans[static_cast<size_t>(lastSpan)];
                NoteSize(line, span ? span->size : _s.size, span ? span->bold : _s.bold);
            }
        }
        return std::move(_lines);
    }

private:
    float Measure(std::string_view text, const RichTextSpan& span) const {
        return _s.font ? _s.font->MeasureWidth(text, span.size, span.bold) : 0.0f;
    }

    void NoteSize(Line& line, float size, bool bold) const {
        if (!_s.font) return;
        line.ascent = std::max(line.ascent, _s.font->Ascent(size, bold));
        line.descent = std::max(line.descent, _s.font->Descent(size, bold));
        line.height = std::max(line.height, _s.font->LineHeight(size, bold) * _s.lineSpacing);
    }

    void Tokenize(const RichTextSpan& span, int index) {
        const std::string& t = span.text;
        size_t i = 0;
        while (i < t.size()) {
            const bool space = t[i] == ' ' || t[i] == '\t';
            size_t j = i;
            if (space) {
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
            } else {
                while (j < t.size() && t[j] != ' ' && t[j] != '\t') {
                    const size_t len = SequenceLength(static_cast<unsigned char>(t[j]));
                    if (BreaksAnywhere(Decode(t, j, len))) {
                        if (j == i) j += len;
                        break;
                    }
                    j += len;
                }
                j = std::min(j, t.size());
            }
            std::string text = t.substr(i, j - i);
            if (space) std::replace(text.begin(), text.end(), '\t', ' ');
            Place(Token{std::move(text), index, 0.0f, space}, span);
            i = j;
        }
    }

    void Place(Token token, const RichTextSpan& span) {
        token.width = Measure(token.text, span);
        Line* line = &_lines.back();
        const float right = LineEnd(*line);
        if (_wrap && !token.space && !line->tokens.empty() && right + token.width > _maxWidth + 0.01f) {
            _lines.emplace_back();
            line = &_lines.back();
        }
        if (token.space && _wrap && line->tokens.empty() && _lines.size() > 1) return;  // no leading space on a wrap
        if (_wrap && !token.space && line->tokens.empty() && token.width > _maxWidth + 0.01f) {
            SplitLongWord(token, span);
            return;
        }
        Append(*line, std::move(token), span);
    }

    // A word wider than the line is broken between characters.
    void SplitLongWord(const Token& token, const RichTextSpan& span) {
        std::string chunk;
        size_t i = 0;
        while (i < token.text.size()) {
            const size_t len = SequenceLength(static_cast<unsigned char>(token.text[i]));
            std::string next = chunk + token.text.substr(i, len);
            if (!chunk.empty() && Measure(next, span) > _maxWidth + 0.01f) {
                Append(_lines.back(), Token{chunk, token.span, Measure(chunk, span), false}, span);
                _lines.emplace_back();
                chunk = token.text.substr(i, len);
            } else {
                chunk = std::move(next);
            }
            i += len;
        }
        if (!chunk.empty()) Append(_lines.back(), Token{chunk, token.span, Measure(chunk, span), false}, span);
    }

    static float LineEnd(const Line& line) {
        float x = 0.0f;
        for (const Token& t : line.tokens) x += t.width;
        return x;
    }

    void Append(Line& line, Token token, const RichTextSpan& span) {
        NoteSize(line, span.size, span.bold);
        line.tokens.push_back(std::move(token));
        float x = 0.0f;
        float width = 0.0f;
        for (const Token& t : line.tokens) {
            x += t.width;
            if (!t.space) width = x;
        }
        line.width = width;
    }

    const RichTextDocument& _doc;
    const TextSettings& _s;
    std::vector<Line> _lines;
    bool _wrap = false;
    float _maxWidth = 0.0f;
};

RichTextDocument ParseFor(std::string_view text, const TextSettings& s) {
    return RichText::Parse(text, s.richText, s.size, s.bold);
}

float TotalHeight(const std::vector<Line>& lines) {
    float h = 0.0f;
    for (const Line& l : lines) h += l.height;
    return h;
}

}  // namespace

int TextLayoutResult::LinkAt(Vector2 p) const {
    for (const TextRun& run : runs)
        if (run.link >= 0 && run.Box().Contains(p)) return run.link;
    return -1;
}

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& s, Rect rect) {
    TextLayoutResult result;
    RichTextDocument doc = ParseFor(text, s);
    Builder builder(doc, s);
    std::vector<Line> lines = builder.Lines(s.horizontalOverflow == HorizontalWrapMode::Wrap, rect.width);

    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0.0f;
        size_t keep = 0;
        while (keep < lines.size() && (keep == 0 || h + lines[keep].height <= rect.height + 0.01f))
            h += lines[keep++].height;
        lines.resize(keep);
    }
    const float blockHeight = TotalHeight(lines);
    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    float top = rect.YMax();
    if (row == 1) top = rect.YMax() - (rect.height - blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    for (const Line& line : lines) {
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.XMax() - line.width;
        const float baseline = top - line.ascent - (line.height - line.ascent - line.descent) * 0.5f;
        int runSpan = -1;  // span of the line's last run
        for (const Token& token : line.tokens) {
            const RichTextSpan& span = doc.spans[static_cast<size_t>(token.span)];
            if (token.span == runSpan) {
                result.runs.back().text += token.text;
                result.runs.back().width += token.width;
            } else {
                TextRun run;
                run.text = token.text;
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
                result.runs.push_back(std::move(run));
                runSpan = token.span;
            }
            x += token.width;
        }
        top -= line.height;
        result.width = std::max(result.width, line.width);
    }
    result.height = blockHeight;
    result.lineCount = static_cast<int>(lines.size());
    result.links = std::move(doc.links);
    return result;
}

float TextLayout::PreferredWidth(std::string_view text, const TextSettings& s) {
    RichTextDocument doc = ParseFor(text, s);
    float w = 0.0f;
    for (const Line& line : Builder(doc, s).Lines(false, 0.0f)) w = std::max(w, line.width);
    return w;
}

float TextLayout::PreferredHeight(std::string_view text, const TextSettings& s, float width) {
    RichTextDocument doc = ParseFor(text, s);
    return TotalHeight(Builder(doc, s).Lines(s.horizontalOverflow == HorizontalWrapMode::Wrap, width));
}

}  // namespace Engine
