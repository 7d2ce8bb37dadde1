/*
 * Measures text through SDL_ttf and hands out its open fonts. Each whole pixel size and style has
 * its own face, opened by FaceAt on first use and kept in a bounded cache; the measuring methods
 * round the size to pixels, ask the face, then scale the answer back to the exact size. If the
 * bold file fails, bold uses the regular face; if the regular one fails, the font switches to
 * rough estimates for good. The const methods change this cache and these fallbacks.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr const char* kDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Metrics of DejaVu Sans per unit of size, for the fallback.
constexpr float kApproxAdvance = 0.6f;
constexpr float kApproxAscent = 0.93f;
constexpr float kApproxDescent = 0.24f;

struct DefaultPaths {
    std::string regular = kDejaVuRegular;
    std::string bold = kDejaVuBold;
    std::shared_ptr<Font> font;
};

// Built on first call, so other statics may ask for the default font during their own start-up.
DefaultPaths& Defaults() {
    static DefaultPaths paths;
    return paths;
}

// SDL_ttf stays initialised for the life of the process: fonts may be held by statics.
bool EnsureTtf() {
    // Runs once and remembers the outcome, so a failure is logged a single time and not retried.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Font: SDL_ttf cannot start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// Rounds to 1..4096: 12.4 gives 12 and 0.3 gives 1. The negated test also sends NaN to 1, and the
// cap comes before the cast so that a huge size cannot overflow int.
int PixelSize(float size) {
    const double rounded = std::nearbyint(size);
    if (!(rounded >= 1.0)) return 1;
    return rounded > 4096.0 ? 4096 : static_cast<int>(rounded);
}

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
size_t CountCodepoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// Owns the open font, so dropping a Face from the cache closes it. lastUsed is the clock value of
// its latest use.
struct Font::Face {
    TTF_Font* font = nullptr;
    uint64_t lastUsed = 0;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

Font::Font(std::string regularPath, std::string boldPath)
    : _regularPath(std::move(regularPath)), _boldPath(std::move(boldPath)) {}

// Defined after Face is complete, because destroying the cached faces needs the full type.
Font::~Font() = default;

// Never returns null: with an unreadable regular file the font still works by estimates. A missing
// bold file shows up at the first bold request.
std::shared_ptr<Font> Font::Load(std::string regularPath, std::string boldPath) {
    auto font = std::shared_ptr<Font>(new Font(std::move(regularPath), std::move(boldPath)));
    font->FaceAt(32, false);  // reports a missing file now rather than at first layout
    return font;
}

std::shared_ptr<Font> Font::Default() {
    DefaultPaths& d = Defaults();
    if (!d.font) d.font = Load(d.regular, d.bold);
    return d.font;
}

void Font::SetDefaultPaths(std::string regularPath, std::string boldPath) {
    DefaultPaths& d = Defaults();
    d.regular = std::move(regularPath);
    d.bold = std::move(boldPath);
    // The next Default call loads from the new paths; whoever holds the old font keeps it.
    d.font.reset();
}

Font::Face* Font::FaceAt(int pixelSize, bool bold) const {
    if (_approximate) return nullptr;
    const int slot = bold && !_boldPath.empty() ? 1 : 0;
    auto& faces = _faces[slot];
    auto it = faces.find(pixelSize);
    if (it != faces.end()) {
        it->second->lastUsed = ++_useClock;
        return it->second.get();
    }
    TTF_Font* f = EnsureTtf() ? TTF_OpenFont(Path(bold).c_str(), pixelSize) : nullptr;
    if (!f && slot == 1) {
        Log::Error("Font: cannot open '" + _boldPath + "' (" + TTF_GetError() + "); bold text uses the regular face");
        // An empty path sends later bold requests straight to the regular slot, so the error is
        // logged once and the call below cannot come back here.
        _boldPath.clear();
        return FaceAt(pixelSize, false);
    }
    if (!f) {
        Log::Error("Font: cannot open '" + _regularPath + "' (" + TTF_GetError() + "); text is measured approximately");
        _approximate = true;
        return nullptr;
    }
    if (faces.size() >= kMaxFacesPerStyle) {
        // Text that grows and shrinks passes through many sizes: keep the ones used last.
        auto oldest = faces.begin();
        for (auto i = faces.begin(); i != faces.end(); ++i)
            if (i->second->lastUsed < oldest->second->lastUsed) oldest = i;
        // Closes that font, so a pointer obtained earlier for this size is dead from here on.
        faces.erase(oldest);
    }
    auto face = std::make_unique<Face>();
    face->font = f;
    face->lastUsed = ++_useClock;
    Face* raw = face.get();
    faces.emplace(pixelSize, std::move(face));
    return raw;
}

// Null for a size that is not positive or when the font is estimating. The pointer belongs to the
// cache: use it before asking for another size, which may evict it.
TTF_Font* Font::FaceFor(float size, bool bold) const {
    if (!(size > 0)) return nullptr;
    Face* face = FaceAt(PixelSize(size), bold);
    return face ? face->font : nullptr;
}

float Font::MeasureWidth(std::string_view utf8, float size, bool bold) const {
    if (utf8.empty() || !(size > 0)) return 0.0f;
    const int px = PixelSize(size);
    Face* face = FaceAt(px, bold);
    // Five characters at size 10 count as 5 * 10 * 0.6 = 30.
    if (!face) return static_cast<float>(CountCodepoints(utf8)) * size * kApproxAdvance;
    const std::string text(utf8);  // SDL_ttf wants a terminated string
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(face->font, text.c_str(), &w, &h) != 0) return 0.0f;
    // Size 12.4 is measured at 12 pixels; a width of 60 there becomes 62, so layout grows smoothly
    // between whole sizes.
    return static_cast<float>(w) * size / static_cast<float>(px);
}

float Font::Ascent(float size, bool bold) const {
    if (!(size > 0)) return 0.0f;
    const int px = PixelSize(size);
    Face* face = FaceAt(px, bold);
    if (!face) return size * kApproxAscent;
    return static_cast<float>(TTF_FontAscent(face->font)) * size / static_cast<float>(px);
}

float Font::Descent(float size, bool bold) const {
    if (!(size > 0)) return 0.0f;
    const int px = PixelSize(size);
    Face* face = FaceAt(px, bold);
    if (!face) return size * kApproxDescent;
    // SDL_ttf reports the descent as negative below the baseline; callers get a positive distance.
    return static_cast<float>(-TTF_FontDescent(face->font)) * size / static_cast<float>(px);
}

float Font::LineHeight(float size, bool bold) const {
    if (!(size > 0)) return 0.0f;
    const int px = PixelSize(size);
    Face* face = FaceAt(px, bold);
    if (!face) return size * (kApproxAscent + kApproxDescent);
    // The font's own line spacing, which may differ from ascent plus descent; the estimate above
    // uses their sum, 23.4 at size 20.
    return static_cast<float>(TTF_FontLineSkip(face->font)) * size / static_cast<float>(px);
}

}  // namespace Engine
