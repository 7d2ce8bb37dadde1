#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Sdk {

// One call made on a stand-in: the frame it was made in, the method and its arguments as text (secrets are
// recorded as "<secret>").
struct SdkCall {
    int Frame = 0;
    std::string Method;
    std::vector<std::string> Args;
};

// What a stand-in was asked, in order, for tests to read.
class SdkCallLog {
public:
    void Record(std::string method, std::vector<std::string> args = {});
    const std::vector<SdkCall>& Calls() const { return _calls; }
    int Count(std::string_view method) const;
    // The last call of that method, none when there was none.
    const SdkCall* Last(std::string_view method) const;
    // Names of the calls in order, for comparing sequences.
    std::vector<std::string> Methods() const;
    void Clear() { _calls.clear(); }

    static constexpr const char* Secret = "<secret>";

private:
    std::vector<SdkCall> _calls;
};

}  // namespace Engine::Sdk
