#include "tools/validate-data/DataValidator.h"

#include <fstream>
#include <sstream>

#include "tools/validate-data/CheckContext.h"

namespace ValidateData {

ValidationReport Validate(const FileReader& read) {
    ValidationReport report;
    CheckPrefsSettings(read, report);
    const MasterSet masters = MasterSet::Load(read, report);
    // Every later check joins tables; with one missing they would only report its absence again.
    if (!masters.Complete()) return report;

    CheckContext ctx(masters, report);
    CheckSingletonTables(ctx);
    CheckStages(ctx);
    CheckEnemies(ctx);
    CheckBossChallenges(ctx);
    CheckCards(ctx);
    CheckCardEffects(ctx);
    CheckRankEffects(ctx);
    CheckPickup(ctx);
    CheckLadders(ctx);
    CheckOtherSettings(ctx);
    CheckTexts(ctx, read);
    CheckAssets(ctx, read);
    // The builders stop at the first problem; ours have named them all already.
    if (!report.HasErrors()) CheckGameLoad(ctx);
    return report;
}

FileReader FolderReader(std::filesystem::path assetsRoot) {
    return [root = std::move(assetsRoot)](const std::string& relativePath) -> std::optional<std::string> {
        std::ifstream in(root / relativePath, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

}  // namespace ValidateData
