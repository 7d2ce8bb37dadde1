#pragma once

#include <filesystem>

#include "tools/validate-data/MasterSet.h"
#include "tools/validate-data/ValidationReport.h"

namespace ValidateData {

// Checks the game's data: the 26 master tables, the English text tables and, once it exists, the asset catalogue.
// The tables are read with the game's own table classes; every finding names the table, the row ID and the column.
ValidationReport Validate(const FileReader& read);

// Reads files below an assets folder.
FileReader FolderReader(std::filesystem::path assetsRoot);

}  // namespace ValidateData
