/*
 * Keeps recorded calls in order in _calls and recycles dropped ones through _spare, so their
 * string buffers serve later calls.
 */
#include "engine/sdk/SdkCallLog.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine::Sdk {

SdkCallLog::SdkCallLog() {
    _calls.reserve(KeptCalls);
    _spare.resize(KeptCalls);
    for (SdkCall& call : _spare) call.Method.reserve(MethodCapacity);
}

void SdkCallLog::Record(std::string_view method, std::initializer_list<std::string_view> args) {
    // Calls recorded without a current runtime get frame 0.
    const int frame = Runtime::TryCurrent() ? Time::FrameCount() : 0;
    // At 1024 calls the oldest 512 go in one step, so the cost of shifting the rest is paid once
    // in 512 calls instead of on each one.
    if (_calls.size() >= KeptCalls) DropOldest(KeptCalls / 2);
    // The constructor reserves the full room, so this matters only for a log without it, such as a
    // copy.
    if (_calls.capacity() < KeptCalls && _calls.size() == _calls.capacity())
        _calls.reserve(std::min(KeptCalls, std::max<size_t>(16, _calls.size() * 2)));
    SdkCall call;
    if (!_spare.empty()) {
        call = std::move(_spare.back());
        _spare.pop_back();
    }
    call.Frame = frame;
    // Assigning into the recycled strings, instead of replacing them, reuses their buffers.
    call.Method.assign(method);
    call.Args.resize(args.size());
    size_t i = 0;
    for (std::string_view a : args) call.Args[i++].assign(a);
    _calls.push_back(std::move(call));
}

void SdkCallLog::DropOldest(size_t count) {
    if (count > _calls.size()) count = _calls.size();
    for (size_t i = 0; i < count; ++i) _spare.push_back(std::move(_calls[i]));
    _calls.erase(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(count));
}

void SdkCallLog::Clear() {
    DropOldest(_calls.size());
}

int SdkCallLog::Count(std::string_view method) const {
    int n = 0;
    for (const auto& c : _calls)
        if (c.Method == method) ++n;
    return n;
}

// The pointer refers into _calls, so the next Record or Clear can invalidate it.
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
