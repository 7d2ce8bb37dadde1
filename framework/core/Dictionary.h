#pragma once

#include <string>

#include <tsl/ordered_map.h>

namespace BrelFramework::Fw {

// The dictionary the framework's services hand each other: a hash map that enumerates its entries in the order
// they were added, so event parameters and stored lists keep the order their callers wrote them in. Its
// iterators give read-only pairs; change a value through operator[] or `it.value()`.
template <class TKey, class TValue>
using Dictionary = tsl::ordered_map<TKey, TValue>;

using StringDictionary = Dictionary<std::string, std::string>;

}  // namespace BrelFramework::Fw
