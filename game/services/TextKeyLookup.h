#pragma once

#include <array>
#include <string>
#include <string_view>

// The lookup shared by the key tables: the key's entry in its string table. A key outside the table (its Count
// or a number that names no key) is logged and shows the placeholder of its number.
std::string TextOfKeyIndex(std::string_view owner, std::string_view table, const std::string_view* entries,
                           size_t entryCount, int key);

template <class Key, size_t N>
std::string TextOfKey(std::string_view owner, std::string_view table, const std::array<std::string_view, N>& entries,
                      Key key) {
    return TextOfKeyIndex(owner, table, entries.data(), N, static_cast<int>(key));
}
