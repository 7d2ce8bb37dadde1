#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Sdk {

enum class RemoteValueSource { Static, Default, Remote };

// One remote value. The service keeps every value as text and converts on reading: a text that does not read
// as the asked type gives that type's zero (false, 0, 0.0).
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteValueSource source) : _text(std::move(text)), _source(source) {}

    // True for "1", "true", "t", "yes", "y" and "on" in any letter case.
    bool BooleanValue() const;
    // The whole text as a decimal integer.
    std::int64_t LongValue() const;
    double DoubleValue() const;
    const std::string& StringValue() const { return _text; }
    std::vector<std::uint8_t> ByteArrayValue() const { return {_text.begin(), _text.end()}; }
    RemoteValueSource Source() const { return _source; }

private:
    std::string _text;
    RemoteValueSource _source = RemoteValueSource::Static;
};

}  // namespace Engine::Sdk
