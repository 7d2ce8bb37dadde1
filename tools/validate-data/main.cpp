// validate-data [assets folder]: checks the game's data and prints every finding; exits 1 when there are errors.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/validate-data/DataValidator.h"

// Exit status 2 means validation never started, through bad usage or no master folder;
// EXIT_FAILURE means it ran and found errors. Warnings and notes alone still exit with success.
int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: validate-data [assets folder]\n");
        return 2;
    }
    const std::filesystem::path root = argc == 2 ? argv[1] : VESSIN_ASSETS_DIR;
    // is_directory is also false for a path that does not exist, so a mistyped folder stops here.
    if (!std::filesystem::is_directory(root / "master")) {
        std::fprintf(stderr, "validate-data: %s has no master folder\n", root.string().c_str());
        return 2;
    }
    const ValidateData::ValidationReport report = ValidateData::Validate(ValidateData::FolderReader(root));
    std::fputs(report.ToText().c_str(), stdout);
    return report.HasErrors() ? EXIT_FAILURE : EXIT_SUCCESS;
}
