#pragma once

#include <stdexcept>
#include <string>

// Master data that the game cannot start with (a table missing, a broken card list, a looping merge chain). It ends
// the master load, and with it the start-up.
class MasterDataError : public std::runtime_error {
public:
    explicit MasterDataError(const std::string& message) : std::runtime_error(message) {}
};
