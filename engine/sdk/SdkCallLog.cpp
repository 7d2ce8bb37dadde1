#include "engine/sdk/SdkCallLog.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine::Sdk {

void SdkCallLog::Record(std::string method, std::vector<std::string> args) {
    const int frame = Runtime::TryCurrent() ? Time::FrameCount() : 0;
    _calls.push_back(SdkCall{frame, std::move(method), std::move(args)});
}

int SdkCallLog::Count(std::string_view method) const {
    int n = 0;
    for (const auto& c : _calls)
        if (c.Method == method) ++n;
    return n;
}

const SdkCall* SdkCallLog::Last(std::string_view method) const {
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it)
        if (it->Method == method) return &*it;
    return nullptr;
}

std::vector<std::string> SdkCallLog::Methods() const {
    std::vector<std::string> names;
    names.reserve(_calls.size());
    for (const auto& c : _calls) names.push_back(c.Method);
    return names;
}

}  // namespace Engine::Sdk
