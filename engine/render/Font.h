#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// A typeface (regular and bold files) measured through SDL_ttf. Sizes are in canvas units, which equal points at
// SDL_ttf's 72 dpi; fractional sizes are measured at the nearest whole size and scaled. A font whose files cannot
// be opened logs one error and measures with approximate metrics, so layout still works.
class Font : public std::enable_shared_from_this<Font> {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The regular file is required; without a bold file bold text uses the regular face.
    static std::shared_ptr<Font> Load(std::string regularPath, std::string boldPath = {});
    // DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core), or the files given to SetDefaultPaths.
    static std::shared_ptr<Font> Default();
    // Used by the host when the fonts live elsewhere; takes effect for later Default() calls.
    static void SetDefaultPaths(std::string regularPath, std::string boldPath);

    const std::string& Path(bool bold) const { return bold && !_boldPath.empty() ? _boldPath : _regularPath; }
    bool UsesApproximateMetrics() const { return _approximate; }

    float MeasureWidth(std::string_view utf8, float size, bool bold) const;
    // Distance between two baselines, and the extent above and below the baseline.
    float LineHeight(float size, bool bold) const;
    float Ascent(float size, bool bold) const;
    float Descent(float size, bool bold) const;

    // At most this many faces stay open per style; the one used longest ago is closed first.
    static constexpr size_t kMaxFacesPerStyle = 12;

    // The SDL_ttf face that measures text of this size, for a backend to render with (so drawn text matches the
    // layout); null when the file cannot be opened. The font owns it, and may close it at a later call for
    // another size: use it at once.
    TTF_Font* FaceFor(float size, bool bold) const;
    size_t OpenFaceCount() const { return _faces[0].size() + _faces[1].size(); }

private:
    struct Face;
    Font(std::string regularPath, std::string boldPath);
    // The face at a whole pixel size, or null when the file cannot be opened.
    Face* FaceAt(int pixelSize, bool bold) const;

    std::string _regularPath;
    mutable std::string _boldPath;
    mutable std::map<int, std::unique_ptr<Face>> _faces[2];
    mutable bool _approximate = false;
    mutable uint64_t _useClock = 0;
};

}  // namespace Engine
