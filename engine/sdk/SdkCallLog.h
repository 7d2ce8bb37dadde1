#pragma once

#include <cstddef>
#include <initializer_list>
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

// What a stand-in was asked, in order, for tests to read. It keeps the most recent calls only (at least
// KeptCalls / 2, at most KeptCalls), so a stand-in called every frame does not grow for ever, and it reuses the
// memory of the calls it dropped.
class SdkCallLog {
public:
    // The slots are made up front, so that a stand-in called every frame allocates nothing from its first call.
    SdkCallLog();
    void Record(std::string_view method, std::initializer_list<std::string_view> args = {});
    const std::vector<SdkCall>& Calls() const { return _calls; }
    int Count(std::string_view method) const;
    // The last call of that method, none when there was none.
    const SdkCall* Last(std::string_view method) const;
    // Names of the calls in order, for comparing sequences.
    std::vector<std::string> Methods() const;
    void Clear();

    static constexpr const char* Secret = "<secret>";
    static constexpr size_t KeptCalls = 1024;
    // Room kept in each slot for a method name.
    static constexpr size_t MethodCapacity = 32;

private:
    void DropOldest(size_t count);

    std::vector<SdkCall> _calls;
    std::vector<SdkCall> _spare;  // dropped calls whose strings are reused
};

}  // namespace Engine::Sdk
