#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine::Sdk {

// The local services record what the game sends them, for tests and for a look. The desktop game runs for hours,
// so each record keeps only its latest entries: reaching the limit drops the older half.
inline constexpr size_t RecordedEntryLimit = 1024;

template <class T>
void RecordKeepingRecent(std::vector<T>& list, T entry) {
    if (list.size() >= RecordedEntryLimit)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(RecordedEntryLimit / 2));
    list.push_back(std::move(entry));
}

}  // namespace Engine::Sdk
