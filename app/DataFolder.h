#pragma once

#include <string>

namespace App {

// Where the player's data lives: the --data-dir given, else $XDG_DATA_HOME/vessin, else
// $HOME/.local/share/vessin. Environment paths that are not absolute are ignored (they would follow the working
// directory); a folder given on the command line is made absolute once, at start.
class DataFolder {
public:
    // The folder, or empty with `error` set (naming --data-dir) when none can be found.
    static std::string Resolve(const std::string& commandLineFolder, std::string& error);
};

}  // namespace App
