// The game's own catalogue builders over the tables, as the master load runs them at start-up.

#include "engine/core/Log.h"
#include "game/master/BattleSpeedUpSettings.h"
#include "game/master/CardData.h"
#include "game/master/CardEffectData.h"
#include "game/master/CardPickupSettings.h"
#include "game/master/CardRankEffectData.h"
#include "game/master/MasterDataError.h"
#include "tools/validate-data/CheckContext.h"

namespace ValidateData {

// The builders run in one try block, so the first MasterDataError skips those after it, while an
// exception of an unrelated type leaves this method. Validate calls this only when the report
// holds no error.
void CheckGameLoad(CheckContext& ctx) {
    const Where where{"game start-up"};
    // Lives outside the try so that errors logged before a throw can still be read and reported
    // after the catch.
    Engine::LogCapture log;
    try {
        CardEffectData::Initialize(ctx.m.CardEffect.get());
        CardRankEffectData::Initialize(ctx.m.CardRankEffect.get());
        CardData::Initialize(ctx.m.Card.get());
        BattleSpeedUpSettings::Initialize(ctx.m.BattleSettings.get());
        CardPickupSettings::Initialize(ctx.m.CardPickupSettings.get());
    } catch (const MasterDataError& e) {
        ctx.report.Error(where, fmt::format("the master load fails: {}", e.what()));
    }
    for (const Engine::LogEntry& entry : log.Entries())
        if (entry.level == Engine::LogLevel::Error)
            ctx.report.Error(where, fmt::format("the master load logs: {}", entry.message));
}

}  // namespace ValidateData
