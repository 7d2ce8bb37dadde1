// Areas, stages and waves; enemies and their attacks; boss challenges.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "game/master/MasterLimits.h"
#include "tools/validate-data/AssetKeys.h"
#include "tools/validate-data/CheckContext.h"

namespace ValidateData {
namespace {

// These table names open the Where of a finding. A finding about one cell adds the row ID and
// column; one about a missing row or the table as a whole gives the table alone.
constexpr const char* kStages = "BattleStageMaster";
constexpr const char* kAreas = "BattleAreaMaster";
constexpr const char* kEnemies = "EnemyMaster";
constexpr const char* kAttacks = "EnemyAttackMaster";
constexpr const char* kChallenges = "BossChallengeMaster";

constexpr int kWavesShown = 3;  // the wave gauge has three marks

// Splits enemies into movers and standing ones. The move and lunge columns are checked for movers
// alone, and the call-ins of a mover stay out of the loop search.
bool Moves(EnemyMoveKind kind) {
    return kind == EnemyMoveKind::Ground || kind == EnemyMoveKind::Sky;
}

// Numbers that the progression walks one by one from 1: a gap makes everything after it unreachable.
void CheckRunsFromOne(CheckContext& ctx, const std::set<int>& numbers, const Where& where, const std::string& owner,
                      const char* what) {
    int expected = 1;
    // A set iterates in ascending order without duplicates, so one pass finds the first gap. With
    // {1, 2, 4} the loop meets 4 while it expects 3, reports that 3 is missing and 4 is never
    // reached, and stops, since later gaps lie behind this one. An empty set passes silently.
    for (int n : numbers) {
        if (n != expected) {
            ctx.report.Error(where,
                             fmt::format("{}no {} {}; the game never reaches {} {}", owner, what, expected, what, n));
            return;
        }
        ++expected;
    }
}

// Any enemy whose waves could draw a damaging attack; a wave of harmless enemies is a free win.
bool CanHurt(const EnemyMasterRow& e) {
    // Power counts for moving kinds alone, so a standing enemy with Power but no shot and no
    // call-ins is harmless here.
    const bool lunges = Moves(e.MovementType) && e.Power > 0;
    const bool shoots = e.LongRangeAttackId > 0 && e.LongRangeAttackPercent > 0 && e.LongRangePower > 0;
    // A caller counts as dangerous whatever it calls in; the called enemies are not looked at.
    return lunges || shoots || !e.SpawnEnemies.empty();
}

}  // namespace

// Gathers the wave rows into one sorted map first, because gaps, wave counts and late boss waves
// show only once a whole stage is known. Then it goes from waves to stages to areas, and last
// compares the area table with that map from the other side.
void CheckStages(CheckContext& ctx) {
    const auto& stages = *ctx.m.BattleStage;
    const auto& areas = *ctx.m.BattleArea;
    CheckUniqueIds(stages, ctx.report);
    CheckUniqueIds(areas, ctx.report);
    const std::set<int> bosses = ctx.BossEnemyIds();

    // (area, stage) -> wave number -> first row of that wave.
    std::map<std::pair<int, int>, std::map<int, const BattleStageMasterRow*>> waves;
    for (const auto& row : stages.Rows) {
        // Such a row never enters the map, so the later run checks see numbers from 1 upwards. The
        // finding is filed under AreaId whichever of the three numbers is too low.
        if (row.AreaId < 1 || row.StageId < 1 || row.WaveNo < 1) {
            ctx.report.Error({kStages, row.ID, "AreaId"}, "area, stage and wave numbers start at 1");
            continue;
        }
        auto& stageWaves = waves[{row.AreaId, row.StageId}];
        // emplace leaves an existing wave as it is, so the map keeps the first row, the one the
        // game finds. A duplicate row still has its enemies checked below. The map holds pointers
        // into stages.Rows, which must not change while they are in use.
        if (auto [it, added] = stageWaves.emplace(row.WaveNo, &row); !added)
            ctx.report.Error({kStages, row.ID, "WaveNo"},
                             fmt::format("area {} stage {} wave {} is already row ID {}; the game only finds the first",
                                         row.AreaId, row.StageId, row.WaveNo, it->second->ID));

        const std::vector<int> ids = ctx.ParseEnemyText(row.Enemies, {kStages, row.ID, "Enemies"});
        // One error per boss of the wave, however many times its count repeats it.
        std::set<int> reported;
        for (size_t i = 0; i < ids.size(); ++i) {
            // The order of the tests matters: insert runs last, so the rightful leader of a boss
            // wave is not recorded as reported. If 7 is a boss and the boss wave reads 7, 3, 7,
            // the first 7 is skipped and the last one is reported; a further 7 would add nothing.
            if (!bosses.contains(ids[i]) || (row.IsBoss && i == 0) || !reported.insert(ids[i]).second) continue;
            if (!row.IsBoss)
                ctx.report.Error({kStages, row.ID, "Enemies"},
                                 fmt::format("enemy {} is a boss and may only lead a boss wave (IsBoss)", ids[i]));
            else
                ctx.report.Error({kStages, row.ID, "Enemies"},
                                 fmt::format("enemy {} is a boss but not the first enemy; only the first one fights "
                                             "as the boss",
                                             ids[i]));
        }
        // none_of is true for an empty list, hence the test for empty first. An id whose row is
        // not found counts as harmless.
        if (!ids.empty() && std::none_of(ids.begin(), ids.end(), [&](int id) {
                const auto* e = ctx.m.Enemy->GetRow(id, false);
                return e && CanHurt(*e);
            }))
            ctx.report.Warning({kStages, row.ID, "Enemies"}, "no enemy of this wave can hurt the player");
    }

    std::map<int, std::set<int>> stagesOfArea;
    for (const auto& [key, stageWaves] : waves) {
        const auto [area, stage] = key;
        stagesOfArea[area].insert(stage);
        // The lowest wave's row stands for the stage in findings that concern the stage as a
        // whole. begin() is valid because a stage's entry is created together with its first wave.
        const BattleStageMasterRow* first = stageWaves.begin()->second;
        std::set<int> numbers;
        for (const auto& [n, row] : stageWaves) numbers.insert(n);
        CheckRunsFromOne(ctx, numbers, {kStages, first->ID, "WaveNo"},
                         fmt::format("area {} stage {} has ", area, stage), "wave");
        // Counts waves, not their highest number: a stage with waves 1, 2 and 4 has three and
        // passes here, while the run check above reports the missing 3. Too many is an error, too
        // few just a warning.
        if (static_cast<int>(stageWaves.size()) > kWavesShown)
            ctx.report.Error({kStages, first->ID, "WaveNo"},
                             fmt::format("area {} stage {} has {} waves; the wave gauge shows at most {}", area, stage,
                                         stageWaves.size(), kWavesShown));
        else if (static_cast<int>(stageWaves.size()) < kWavesShown)
            ctx.report.Warning({kStages, first->ID, "WaveNo"},
                               fmt::format("area {} stage {} has {} waves; the wave gauge shows {}", area, stage,
                                           stageWaves.size(), kWavesShown));
        // Wave numbers are the sorted keys, so the last key is the final wave even when the
        // numbers have gaps.
        const int last = stageWaves.rbegin()->first;
        for (const auto& [n, row] : stageWaves)
            if (row->IsBoss && n != last)
                ctx.report.Warning({kStages, row->ID, "IsBoss"},
                                   fmt::format("a boss wave before the last wave ({}) of its stage", last));

        // Captured as copies: clang 14 cannot capture a structured binding.
        const bool hasArea =
            std::any_of(areas.Rows.begin(), areas.Rows.end(),
                        [area = area, stage = stage](const auto& a) { return a.AreaId == area && a.StageId == stage; });
        if (!hasArea)
            ctx.report.Error({kAreas},
                             fmt::format("no row for area {} stage {}, which has waves; the battle cannot start there",
                                         area, stage));
    }
    std::set<int> areaNumbers;
    for (const auto& [area, stageNumbers] : stagesOfArea) {
        areaNumbers.insert(area);
        CheckRunsFromOne(ctx, stageNumbers, {kStages}, fmt::format("area {} has ", area), "stage");
    }
    // Needs its own case because the run check says nothing about an empty set. It also applies
    // when the table has rows but all of them were dropped for numbers below 1.
    if (areaNumbers.empty())
        ctx.report.Error({kStages}, "no waves at all");
    else
        CheckRunsFromOne(ctx, areaNumbers, {kStages}, "", "area");

    std::set<std::pair<int, int>> areaRows;
    for (const auto& a : areas.Rows) {
        // The insert marks the pair as seen, so a repeated pair gets the duplicate warning and
        // skips the question of waves, which its first row has already answered. Music and
        // background are still checked for the repeated row.
        if (!areaRows.insert({a.AreaId, a.StageId}).second)
            ctx.report.Warning(
                {kAreas, a.ID, "StageId"},
                fmt::format("area {} stage {} has an earlier row; the game uses that one", a.AreaId, a.StageId));
        else if (!waves.contains({a.AreaId, a.StageId}))
            ctx.report.Warning({kAreas, a.ID, "StageId"},
                               fmt::format("area {} stage {} has no waves", a.AreaId, a.StageId));
        ctx.CheckEnum({kAreas, a.ID, "BgmId"}, static_cast<int>(a.BgmId), 0, static_cast<int>(BgmId::Count), "BgmId");
        // The background is named by the key the game builds, so BgId 3 asks for the asset Bg/3.
        ctx.UseAsset(BackgroundKey(a.BgId), {kAreas, a.ID, "BgId"});
    }
}

// Checks the enemy rows one by one and collects who calls in whom on the way. The call-in checks
// follow in separate passes, since they need the complete graph.
void CheckEnemies(CheckContext& ctx) {
    const auto& enemies = *ctx.m.Enemy;
    const auto& attacks = *ctx.m.EnemyAttack;
    CheckUniqueIds(enemies, ctx.report);
    CheckUniqueIds(attacks, ctx.report);
    const std::set<int> bosses = ctx.BossEnemyIds();

    std::map<int, std::vector<int>> callIns;  // caller -> the enemies it calls in
    for (const auto& e : enemies.Rows) {
        auto at = [&](const char* column) { return Where{kEnemies, e.ID, column}; };
        ctx.UseAsset(e.AssetLabel, at("AssetLabel"));
        // Later tests that depend on the kind ask kindOk first, so that a bad kind does not bring
        // follow-on findings about columns it may not use.
        const bool kindOk = ctx.CheckEnum(at("MovementType"), static_cast<int>(e.MovementType), 0, 3, "EnemyMoveKind");
        ctx.CheckEnum(at("MoveXEasingType"), static_cast<int>(e.MoveXEasingType), 0, 33, "EasingType");
        ctx.CheckEnum(at("MoveYEasingType"), static_cast<int>(e.MoveYEasingType), 0, 33, "EasingType");
        if (e.Hp <= 0) ctx.report.Error(at("Hp"), fmt::format("{} hit points; an enemy needs at least 1", e.Hp));
        if (e.Scale <= 0) ctx.report.Error(at("Scale"), fmt::format("{} makes the enemy invisible", e.Scale));
        if (e.DropMoney < 0) ctx.report.Error(at("DropMoney"), "below 0");
        ctx.CheckAtMost(at("DropMoney"), e.DropMoney, MasterLimits::MaxDropMoney);
        if (e.PosYRateFix > 1)
            ctx.report.Error(at("PosYRateFix"), fmt::format("{} puts the enemy below its lane (0 top to 1 bottom, "
                                                            "below 0 random)",
                                                            e.PosYRateFix));
        // With front 50 and back 100 the range is -50..100. A front of -120 makes it 120..100,
        // which is empty; a front of -100 leaves the single point 100 and passes.
        if (-e.PosXRangeFront > e.PosXRangeBack)
            ctx.report.Warning(at("PosXRangeFront"), "the range -PosXRangeFront..PosXRangeBack is empty");

        if (kindOk && Moves(e.MovementType)) {
            if (!attacks.GetRow(e.DirectAttackId, false))
                ctx.report.Error(at("DirectAttackId"),
                                 fmt::format("attack {} is not in EnemyAttackMaster; the enemy's lunges hit nothing",
                                             e.DirectAttackId));
            if (e.MoveTime <= 0)
                ctx.report.Error(at("MoveTime"),
                                 fmt::format("{} s; a moving enemy needs a move time above 0", e.MoveTime));
            if (e.AttackInterval < 0) ctx.report.Error(at("AttackInterval"), "below 0");
            // Hop counts are checked for ground enemies alone; sky enemies share just the lunge,
            // move time and interval checks above.
            if (e.MovementType == EnemyMoveKind::Ground) {
                if (e.MoveCountMin < 1)
                    ctx.report.Warning(at("MoveCountMin"), "below 1: the enemy never walks towards the player");
                ctx.CheckAtMost(at("MoveCountMax"), e.MoveCountMax, MasterLimits::MaxMoveCount);
                if (e.MoveCountMax < e.MoveCountMin)
                    ctx.report.Warning(at("MoveCountMax"),
                                       "below MoveCountMin: the enemy always hops MoveCountMin "
                                       "times");
            }
        }
        // An id of 0 or below means no long-range attack, the same reading as in CanHurt.
        if (e.LongRangeAttackId > 0) {
            if (!attacks.GetRow(e.LongRangeAttackId, false))
                ctx.report.Error(at("LongRangeAttackId"),
                                 fmt::format("attack {} is not in EnemyAttackMaster", e.LongRangeAttackId));
            // Tests for exactly 0, because a negative percentage gets the range error further
            // down.
            if (e.LongRangeAttackPercent == 0) ctx.report.Warning(at("LongRangeAttackPercent"), "0: never shoots");
            if (kindOk && e.MovementType != EnemyMoveKind::Ground && e.LongRangeAttackInterval <= 0)
                ctx.report.Warning(at("LongRangeAttackInterval"), "0 or less: never shoots");
        } else if (e.LongRangeAttackPercent > 0) {
            ctx.report.Warning(at("LongRangeAttackPercent"), "rolls for a long-range attack it does not have");
        }
        if (e.LongRangeAttackPercent < 0 || e.LongRangeAttackPercent > 100)
            ctx.report.Error(at("LongRangeAttackPercent"),
                             fmt::format("{} is not a percentage", e.LongRangeAttackPercent));

        if (!e.SpawnEnemies.empty()) {
            const std::vector<int> called = ctx.ParseEnemyText(e.SpawnEnemies, at("SpawnEnemies"));
            // A mover's call-ins are ignored by the game, so they are left out of callIns and
            // cannot form a loop there. An enemy whose kind is out of range is still entered.
            if (kindOk && Moves(e.MovementType))
                ctx.report.Warning(at("SpawnEnemies"), "only standing enemies call others in; the game ignores it");
            else
                callIns[e.ID] = called;
            if (e.SpawnEnemyIntervalMin <= 0)
                ctx.report.Warning(at("SpawnEnemyIntervalMin"), "0 or less: the enemy never calls anyone in");
            if (e.SpawnEnemyIntervalMax < e.SpawnEnemyIntervalMin)
                ctx.report.Error(at("SpawnEnemyIntervalMax"), "below SpawnEnemyIntervalMin");
        }
        if (!e.SpawnEnemyEffectLabel.empty()) ctx.UseAsset(e.SpawnEnemyEffectLabel, at("SpawnEnemyEffectLabel"));
    }

    // The set reduces repeated ids, so an enemy called in three times by one caller is reported
    // once for that caller.
    for (const auto& [caller, called] : callIns)
        for (int id : std::set<int>(called.begin(), called.end())) {
            const auto* e = enemies.GetRow(id, false);
            if (!e) continue;
            if (bosses.contains(id))
                ctx.report.Error({kEnemies, caller, "SpawnEnemies"},
                                 fmt::format("calls in enemy {}, which fights as a boss elsewhere", id));
            if (e->SpawnEnemyEffectLabel.empty())
                ctx.report.Warning({kEnemies, id, "SpawnEnemyEffectLabel"},
                                   fmt::format("none, but enemy {} calls this enemy in", caller));
        }

    // A caller that is called in by what it calls in makes a wave that never ends.
    std::map<int, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<int> path;
    // Depth-first walk that returns true once it has reported a loop. It is a std::function
    // because the lambda calls itself by name. An enemy that calls nobody has no entry in callIns
    // and is done at once.
    std::function<bool(int)> visit = [&](int id) {
        state[id] = 1;
        path.push_back(id);
        if (auto it = callIns.find(id); it != callIns.end())
            for (int next : it->second) {
                // Meeting an enemy that is still on the path closes a loop. If 2 calls 4, 4 calls
                // 9 and 9 calls 4, the path is 2, 4, 9; the search for 4 drops the lead-in 2, and
                // the message reads 4 -> 9 -> 4.
                if (state[next] == 1) {
                    std::string loop;
                    auto from = std::find(path.begin(), path.end(), next);
                    for (auto p = from; p != path.end(); ++p) loop += fmt::format("{} -> ", *p);
                    ctx.report.Error({kEnemies, next, "SpawnEnemies"},
                                     fmt::format("call-ins loop ({}{}); such a wave never ends", loop, next));
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        // Reached when nothing below this enemy leads back to the path. State 2 keeps it from
        // being walked again through another caller.
        path.pop_back();
        state[id] = 2;
        return false;
    };
    // Starts from each caller not yet walked, because a loop need not be reachable from the first
    // one. The search ends at the first loop, which is why visit may leave path and state
    // unfinished then.
    for (const auto& [caller, called] : callIns)
        if (state[caller] == 0 && visit(caller)) break;

    for (const auto& a : attacks.Rows) {
        ctx.UseAsset(a.AssetLabel, {kAttacks, a.ID, "AssetLabel"});
        ctx.CheckEnum({kAttacks, a.ID, "MovementType"}, static_cast<int>(a.MovementType), 0, 2, "EnemyAttackPath");
    }
}

void CheckBossChallenges(CheckContext& ctx) {
    const auto& challenges = *ctx.m.BossChallenge;
    CheckUniqueIds(challenges, ctx.report);
    if (challenges.Rows.empty()) ctx.report.Error({kChallenges}, "no challenge levels; the menu has nothing to show");
    for (size_t i = 0; i < challenges.Rows.size(); ++i) {
        const auto& c = challenges.Rows[i];
        // The ID must equal the row's position counted from 1. With IDs 1, 2, 4 the third row is
        // reported, since the menu would ask for level 3.
        if (c.ID != static_cast<int>(i) + 1)
            ctx.report.Error({kChallenges, c.ID, "ID"},
                             fmt::format("row {} must have ID {}: the menu offers levels 1 to {} by ID", i + 1, i + 1,
                                         challenges.Rows.size()));
        ctx.ParseEnemyText(c.Enemies, {kChallenges, c.ID, "Enemies"});
        if (c.Reward < 0) ctx.report.Error({kChallenges, c.ID, "Reward"}, "below 0");
        ctx.CheckAtMost({kChallenges, c.ID, "Reward"}, c.Reward, MasterLimits::MaxBossChallengeReward);
        ctx.UseAsset(BackgroundKey(c.BgId), {kChallenges, c.ID, "BgId"});
    }
}

}  // namespace ValidateData
