#pragma once

#include <string>
#include <string_view>

// A major.minor.patch version read from a dotted text, with one combined integer code (major, then minor and
// patch as two digits each: 1.2.3 is 10203).
class AppVersion {
public:
    static constexpr const char* kDefaultText = "0.0.0";

    // Text with fewer than three parts keeps the default text and zero numbers; parts after the third are
    // ignored. A part that is not an integer throws std::invalid_argument (the text is taken already), and a
    // code that is no 32-bit integer (a huge or negative part) std::out_of_range.
    explicit AppVersion(std::string_view text);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Patch() const { return _patch; }
    const std::string& VersionText() const { return _versionText; }
    int VersionCode() const { return _versionCode; }

    std::string ToString() const;
    bool Matches(int major, int minor, int patch) const;
    bool Matches(int major, int minor) const;

private:
    int _major = 0;
    int _minor = 0;
    int _patch = 0;
    std::string _versionText = kDefaultText;
    int _versionCode = 0;
};
