// Cards and their merge chains, card effects, rank bonuses and the card pickup settings.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "game/master/MasterLimits.h"
#include "tools/validate-data/CheckContext.h"

namespace ValidateData {
namespace {

constexpr const char* kCards = "CardMaster";
constexpr const char* kEffects = "CardEffectMaster";
constexpr const char* kEffectTypes = "CardEffectTypeMaster";
constexpr const char* kRanks = "CardRankEffectMaster";
constexpr const char* kRankTypes = "CardRankEffectTypeMaster";
constexpr const char* kPickup = "CardPickupSettingsMaster";
// Names the text table that labels are looked up in. The constants above it name master tables and
// only say where a finding belongs.
constexpr const char* kCardTable = "CardTable";

constexpr int kMaxLevel = 10;  // the card frame colours run to level 10
// Doubles as the number of rank bonus rows expected for a card and as the cap on how many of them
// are added up or followed.
constexpr int kMaxRank = 4;
constexpr int kOffered = 3;  // cards shown by a pickup, rare ones after a boss

// How many values the card detail formats an effect or rank line with: none, Value1, or both.
int LineArgs(int value1, int value2) {
    // Only a negative value means absent, so 0 still counts as a value to print. Values (5, -1)
    // give 1, (5, 3) give 2, (0, -1) gives 1, and a negative Value1 gives 0 whatever Value2 holds.
    return value1 < 0 ? 0 : (value2 < 0 ? 1 : 2);
}

// The level-1 cards' chains as the catalogue builds them; every card should sit in exactly one.
std::map<int, int> ChainMembership(CheckContext& ctx) {
    const auto& cards = *ctx.m.Card;
    std::map<int, int> membership;
    // Enters every card with a count of 0, so a card that no walk reaches still appears in the
    // result and can be reported by CheckCards.
    for (const auto& row : cards.Rows) membership[row.ID];
    for (const auto& first : cards.Rows) {
        if (first.Level != 1) continue;
        std::vector<int> chain{first.ID};
        const CardMasterRow* current = &first;
        // Zero and negative ids both end the walk. A chain that breaks off at an unknown card
        // still counts the cards collected before the break.
        while (current->LevelUpCardID > 0) {
            const auto* next = cards.GetRow(current->LevelUpCardID, false);
            if (!next) break;  // reported with the card
            // The walk must stop at the first repeated id or it would never end. With cards 1 -> 2
            // -> 3 -> 2 the chain holds 1, 2, 3 when 2 turns up again, and the error lands on card
            // 3, whose link closes the loop.
            if (std::find(chain.begin(), chain.end(), next->ID) != chain.end()) {
                std::string loop;
                for (int id : chain) loop += fmt::format("{} -> ", id);
                ctx.report.Error({kCards, current->ID, "LevelUpCardID"},
                                 fmt::format("the merge chain of card {} loops ({}{}); the game refuses to start",
                                             first.ID, loop, next->ID));
                break;
            }
            chain.push_back(next->ID);
            current = next;
        }
        // The chain holds no id twice, so one level-1 start adds at most 1 to each card. A count
        // of 2 therefore means two different starting rows lead to that card.
        for (int id : chain) ++membership[id];
    }
    return membership;
}

}  // namespace

// Checks the card table in three passes: the ids as a whole, then each row by itself and against
// its next level, and last the chains across all rows. The rank bonus table is read as well,
// because it decides how PowerPlusLabel is checked.
void CheckCards(CheckContext& ctx) {
    const auto& cards = *ctx.m.Card;
    CheckUniqueIds(cards, ctx.report);

    // The set sorts the ids and drops repeats, so row order does not matter and a duplicate is not
    // mistaken for a gap.
    std::set<int> ids;
    for (const auto& row : cards.Rows) ids.insert(row.ID);
    int expected = 1;
    for (int id : ids) {
        // Ids 1, 2, 4 reach this with expected at 3 and id at 4: the error sits on card 4 and
        // names 3 as missing. Only the first gap is reported, since every later id would be out of
        // step too.
        if (id != expected) {
            ctx.report.Error({kCards, id, "ID"},
                             fmt::format("card ids must run 1, 2, 3 ... without gaps (the card book stores cards by "
                                         "id); {} is missing",
                                         expected));
            break;
        }
        ++expected;
    }
    if (ids.empty()) ctx.report.Error({kCards}, "no cards");

    // Collected before the row loop, which must know for each card whether CheckRankEffects will
    // check its PowerPlusLabel with real bonus values.
    std::set<int> withPowerPlus;
    for (const auto& r : ctx.m.CardRankEffect->Rows)
        if (r.RankEffectType == CardRankEffectKind::PowerPlus) withPowerPlus.insert(r.CardId);

    for (const auto& c : cards.Rows) {
        auto at = [&](const char* column) { return Where{kCards, c.ID, column}; };
        ctx.CheckEnum(at("Category"), static_cast<int>(c.Category), 0, CardDefs::CategoryCount - 1, "CardCategory");
        ctx.CheckEnum(at("PowerCalcType"), static_cast<int>(c.PowerCalcType), 0, 1, "CardPowerBasis");
        // Both results are kept because the comparison of action and path further down only makes
        // sense when each value is a known enumerator.
        const bool actionOk = ctx.CheckEnum(at("AttackType"), static_cast<int>(c.AttackType), 0, 6, "CardActionKind");
        const bool pathOk = ctx.CheckEnum(at("MoveType"), static_cast<int>(c.MoveType), 0, 4, "ProjectilePath");
        ctx.CheckEnum(at("ActivateSoundId"), static_cast<int>(c.ActivateSoundId), 0, static_cast<int>(SoundId::Count),
                      "SoundId");
        ctx.CheckEnum(at("HitSoundId"), static_cast<int>(c.HitSoundId), 0, static_cast<int>(SoundId::Count), "SoundId");
        if (c.Level < 1 || c.Level > kMaxLevel)
            ctx.report.Error(at("Level"), fmt::format("{} is outside 1 to {}", c.Level, kMaxLevel));
        if (c.MaxHitCount < 1) ctx.report.Error(at("MaxHitCount"), "below 1: the card's attacks hit nothing");
        ctx.CheckAtMost(at("MaxHitCount"), c.MaxHitCount, MasterLimits::MaxHitCount);
        if (c.SellingPrice < 0) ctx.report.Error(at("SellingPrice"), "below 0");

        // Attack and the Player path exclude each other. An Attack on that path is an error
        // because the card can do nothing, while another action on a different path only wastes
        // its projectile and gets a warning.
        if (actionOk && pathOk) {
            const bool onPlayer = c.MoveType == ProjectilePath::Player;
            if (c.AttackType == CardActionKind::Attack && onPlayer)
                ctx.report.Error(at("MoveType"), "an Attack card on the Player path never touches an enemy");
            if (c.AttackType != CardActionKind::Attack && !onPlayer)
                ctx.report.Warning(at("MoveType"), "only Attack cards hit; this card's attack flies without effect");
        }
        // Power has a different unit for each of these actions: a number of attacks, a jump
        // strength or a percentage. That is why the limits are set per action, and why the
        // remaining actions have none here.
        switch (c.AttackType) {
            case CardActionKind::PlayerWeaponAttackCount:
                if (c.Power < 1) ctx.report.Error(at("Power"), "below 1: the next weapon card would not attack at all");
                if (c.Power > 10) ctx.report.Warning(at("Power"), "more than 10 attacks for one weapon card");
                break;
            case CardActionKind::PlayerJump:
                if (c.Power < 1 || c.Power > 30)
                    ctx.report.Warning(at("Power"), "a jump power outside 1 to 30 jumps not at all or off the screen");
                break;
            case CardActionKind::PlayerWeaponLarge:
                if (c.Power < 1 || c.Power > 300) ctx.report.Warning(at("Power"), "a size-up outside 1 to 300%");
                break;
            default:
                break;
        }

        // A positive id names the card that two merged cards become, a negative one ends the
        // chain, and 0 is warned about. A level 3 card must point to a level 4 card. A level 10
        // card cannot pass with a next card, since that card would need level 11, which the range
        // check above rejects.
        if (c.LevelUpCardID > 0) {
            const auto* next = cards.GetRow(c.LevelUpCardID, false);
            if (!next) {
                ctx.report.Error(at("LevelUpCardID"), fmt::format("card {} is not in CardMaster", c.LevelUpCardID));
            } else {
                if (next->Level != c.Level + 1)
                    ctx.report.Error(at("LevelUpCardID"),
                                     fmt::format("card {} has level {}; merging level {} must give level {}", next->ID,
                                                 next->Level, c.Level, c.Level + 1));
                if (next->Category != c.Category)
                    ctx.report.Warning(at("LevelUpCardID"), fmt::format("card {} is of another category", next->ID));
                if (next->IsRare != c.IsRare)
                    ctx.report.Warning(at("LevelUpCardID"), fmt::format("card {} is of another rarity", next->ID));
            }
        } else if (c.LevelUpCardID == 0) {
            ctx.report.Warning(at("LevelUpCardID"),
                               "0 shows neither the level-up nor the top-level mark; end a chain "
                               "with -1");
        }

        // These calls only queue the label with its place and argument count in ctx.texts. An
        // empty label is reported at once, so the name and unit labels are mandatory.
        ctx.UseText(kCardTable, c.NameLabel, at("NameLabel"));
        ctx.UseText(kCardTable, c.UnitLabel, at("UnitLabel"), 1);
        // Explanation and flavor are optional. The test for empty has to come first, because
        // UseText turns an empty key into an error.
        if (!c.ExplanationLabel.empty()) ctx.UseText(kCardTable, c.ExplanationLabel, at("ExplanationLabel"));
        if (!c.FlavorLabel.empty()) ctx.UseText(kCardTable, c.FlavorLabel, at("FlavorLabel"));
        // With PowerPlus bonuses the label is checked per bonus, with the values it is formatted with.
        if (!withPowerPlus.contains(c.ID) && !c.PowerPlusLabel.empty())
            ctx.UseText(kCardTable, c.PowerPlusLabel, at("PowerPlusLabel"), 1);
        ctx.UseAsset(c.AssetLabel, at("AssetLabel"));
        ctx.UseAsset(c.AttackAssetLabel, at("AttackAssetLabel"));
    }

    // Runs after the row checks and covers what a single row cannot show. If cards 1 and 2 of
    // level 1 both merge into 3, card 3 and everything above it get a count of 2. A ring of cards
    // that no level-1 card leads into keeps a count of 0 and is caught here as well.
    for (const auto& [id, chains] : ChainMembership(ctx)) {
        if (chains == 0)
            ctx.report.Error({kCards, id, "LevelUpCardID"},
                             "in no merge chain: no level-1 card merges up to it (the pickup and merge rules work by "
                             "chain)");
        else if (chains > 1)
            ctx.report.Error({kCards, id, "LevelUpCardID"},
                             fmt::format("in {} merge chains: several level-1 cards merge up to it", chains));
    }
}

// Reads the type rows first, because each effect takes its text from the type row of its kind. The
// effects are then checked one by one against the cards and that lookup.
void CheckCardEffects(CheckContext& ctx) {
    const auto& cards = *ctx.m.Card;
    CheckUniqueIds(*ctx.m.CardEffect, ctx.report);
    CheckUniqueIds(*ctx.m.CardEffectType, ctx.report);

    // Points at the first row of each kind, since emplace leaves an existing entry alone. The
    // pointers refer into the master's rows, which must not change while the map is in use.
    std::map<CardEffectKind, const CardEffectTypeMasterRow*> types;
    for (const auto& t : ctx.m.CardEffectType->Rows) {
        if (!ctx.CheckEnum({kEffectTypes, t.ID, "EffectType"}, static_cast<int>(t.EffectType), 0, 6, "CardEffectKind"))
            continue;
        if (!types.emplace(t.EffectType, &t).second)
            ctx.report.Warning({kEffectTypes, t.ID, "EffectType"},
                               "kind listed before; the card detail uses the first");
        if (t.TextLabel.empty()) ctx.report.Error({kEffectTypes, t.ID, "TextLabel"}, "no CardTable entry named");
    }

    for (const auto& e : ctx.m.CardEffect->Rows) {
        auto at = [&](const char* column) { return Where{kEffects, e.ID, column}; };
        // An unknown card does not end the checks for this row. The pointer can stay null from
        // here on, so later steps that need the card test it again.
        const auto* card = cards.GetRow(e.CardId, false);
        if (!card)
            ctx.report.Error(at("CardId"),
                             fmt::format("card {} is not in CardMaster; the effect is never used", e.CardId));
        if (!ctx.CheckEnum(at("EffectType"), static_cast<int>(e.EffectType), 0, 6, "CardEffectKind")) continue;
        if (e.EffectType == CardEffectKind::None) ctx.report.Warning(at("EffectType"), "None does nothing");
        if (e.EffectType == CardEffectKind::Frozen && e.Value1 == 0)
            ctx.report.Warning(at("Value1"), "0 ms: the card does not freeze");
        auto type = types.find(e.EffectType);
        // A None effect needs no type row, having nothing to describe. It has already drawn its
        // own warning above.
        if (type == types.end()) {
            if (e.EffectType != CardEffectKind::None)
                ctx.report.Error(at("EffectType"), fmt::format("no CardEffectTypeMaster row of kind {}; the card "
                                                               "detail leaves the effect out",
                                                               static_cast<int>(e.EffectType)));
        } else if (!type->second->TextLabel.empty()) {
            // The place reported is the type row that owns the text, but the argument count comes
            // from this effect. A text shared by several effects is queued once for each, so it is
            // held against every combination of values it is used with.
            ctx.UseText(kCardTable, type->second->TextLabel, {kEffectTypes, type->second->ID, "TextLabel"},
                        LineArgs(e.Value1, e.Value2));
        }

        // A wildcard that receives a dropped card gives the dropped card's next level: every normal card of its
        // level must have one.
        if (card && e.EffectType == CardEffectKind::SameLevelMergeable && card->LevelUpCardID > 0)
            for (const auto& other : cards.Rows)
                if (!other.IsRare && other.Level == card->Level &&
                    (other.LevelUpCardID <= 0 || !cards.GetRow(other.LevelUpCardID, false)))
                    ctx.report.Error(at("EffectType"),
                                     fmt::format("card {} merges with any normal card of level {}, but card {} of that "
                                                 "level has no next level to become",
                                                 card->ID, card->Level, other.ID));
    }
}

// Works in three stages: check each bonus row and group it under its card, total the bonuses per
// card while collecting follow-up attacks, then search those follow-ups for loops. Each stage
// depends on what the one before it gathered.
void CheckRankEffects(CheckContext& ctx) {
    const auto& cards = *ctx.m.Card;
    CheckUniqueIds(*ctx.m.CardRankEffect, ctx.report);
    CheckUniqueIds(*ctx.m.CardRankEffectType, ctx.report);

    std::map<CardRankEffectKind, const CardRankEffectTypeMasterRow*> types;
    for (const auto& t : ctx.m.CardRankEffectType->Rows) {
        if (!ctx.CheckEnum({kRankTypes, t.ID, "RankEffectType"}, static_cast<int>(t.RankEffectType), 0, 7,
                           "CardRankEffectKind"))
            continue;
        if (!types.emplace(t.RankEffectType, &t).second)
            ctx.report.Warning({kRankTypes, t.ID, "RankEffectType"},
                               "kind listed before; the card detail uses the "
                               "first");
        if (t.TextLabel.empty()) ctx.report.Error({kRankTypes, t.ID, "TextLabel"}, "no CardTable entry named");
    }

    // Keeps the rows of a card in table order, which decides which ones fall within the first
    // kMaxRank later on.
    std::map<int, std::vector<const CardRankEffectMasterRow*>> byCard;
    for (const auto& r : ctx.m.CardRankEffect->Rows) {
        auto at = [&](const char* column) { return Where{kRanks, r.ID, column}; };
        const auto* card = cards.GetRow(r.CardId, false);
        if (!card)
            ctx.report.Error(at("CardId"),
                             fmt::format("card {} is not in CardMaster; the bonus is never used", r.CardId));
        else
            byCard[r.CardId].push_back(&r);
        // The row is already grouped at this point, so a bonus with an invalid kind still counts
        // towards the number its card should have.
        if (!ctx.CheckEnum(at("RankEffectType"), static_cast<int>(r.RankEffectType), 0, 7, "CardRankEffectKind"))
            continue;
        auto type = types.find(r.RankEffectType);
        if (type == types.end()) {
            ctx.report.Error(at("RankEffectType"),
                             fmt::format("no CardRankEffectTypeMaster row of kind {}; the card detail cannot describe "
                                         "it",
                                         static_cast<int>(r.RankEffectType)));
        } else if (card) {
            // PowerPlus is the one kind described by a label of the card itself. The other kinds
            // use the text of their type row, and this is the place reported for them.
            const Where typeLabel{kRankTypes, type->second->ID, "TextLabel"};
            if (r.RankEffectType == CardRankEffectKind::PowerPlus)
                ctx.UseText(kCardTable, card->PowerPlusLabel, {kCards, card->ID, "PowerPlusLabel"},
                            LineArgs(r.Value1, r.Value2));
            else if (!type->second->TextLabel.empty())
                ctx.UseText(kCardTable, type->second->TextLabel, typeLabel, LineArgs(r.Value1, r.Value2));
            // The explanation sums the unlocked bonuses of a kind into one line of one value.
            if (r.RankEffectType != CardRankEffectKind::PowerPlus && r.RankEffectType != CardRankEffectKind::HitPlus &&
                !type->second->TextLabel.empty())
                ctx.UseText(kCardTable, type->second->TextLabel, typeLabel, 1);
        }
        // For this kind Value1 is a card id and not an amount, so it must exist in the card table.
        if (r.RankEffectType == CardRankEffectKind::AdditionalAttack && !cards.GetRow(r.Value1, false))
            ctx.report.Error(at("Value1"), fmt::format("card {} is not in CardMaster; a follow-up attack names the "
                                                       "card it fires",
                                                       r.Value1));
    }

    // Follow-up attacks fire their card's own follow-ups: a loop never stops firing.
    std::map<int, std::vector<std::pair<int, int>>> followUps;  // card -> (card it fires, bonus row)
    for (const auto& c : cards.Rows) {
        // Indexing creates an empty list for a card without bonuses, so such a card is reported
        // with 0 instead of being passed over.
        const auto& bonuses = byCard[c.ID];
        if (bonuses.size() != static_cast<size_t>(kMaxRank))
            ctx.report.Warning(
                {kCards, c.ID, "ID"},
                fmt::format("{} rank bonuses; a card has one for each of its {} ranks", bonuses.size(), kMaxRank));
        int crit = 0;
        // Rows beyond the fourth are left out of the totals and the loop search. With six rows the
        // card gets the warning above, and only the first four are added up here.
        for (size_t i = 0; i < bonuses.size() && i < static_cast<size_t>(kMaxRank); ++i) {
            // Bonuses of 40, 40 and 30 add up to 110 and draw the warning, while exactly 100
            // passes.
            if (bonuses[i]->RankEffectType == CardRankEffectKind::CriticalRatePlus) crit += bonuses[i]->Value1;
            if (bonuses[i]->RankEffectType == CardRankEffectKind::AdditionalAttack)
                followUps[c.ID].push_back({bonuses[i]->Value1, bonuses[i]->ID});
        }
        if (crit > 100) ctx.report.Warning({kCards, c.ID, "ID"}, fmt::format("critical chance adds up to {}%", crit));
    }
    // Search state per card: 0 is not visited, 1 is on the current path, 2 is finished with no
    // loop behind it. Cards absent from the map read as 0.
    std::map<int, int> state;
    std::vector<int> path;
    // Depth-first walk along the follow-up attacks, returning true once a loop is found. It is
    // held in a std::function so that the lambda can call itself by name.
    std::function<bool(int)> visit = [&](int id) {
        state[id] = 1;
        path.push_back(id);
        // The recursive calls may add entries to followUps while this list is being read. That is
        // fine with std::map, where inserting leaves references to other elements valid.
        for (auto [next, bonusId] : followUps[id]) {
            // State 1 means the card is still being walked further up, so firing it again closes a
            // loop. A card that fires itself is caught here too, as its own state is already 1.
            // State 2 is no loop: two cards may share a follow-up.
            if (state[next] == 1) {
                std::string loop;
                // Starts at the repeated card and leaves out the cards that merely lead to it.
                // With path 1, 2, 3 and next 2 the text reads 2 -> 3 -> 2.
                for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p)
                    loop += fmt::format("{} -> ", *p);
                ctx.report.Error(
                    {kRanks, bonusId, "Value1"},
                    fmt::format("follow-up attacks loop ({}{}); one use would never stop firing", loop, next));
                // Leaves path and state as they are, which is only possible because true ends the
                // whole search. One loop is reported per run.
                return true;
            }
            if (state[next] == 0 && visit(next)) return true;
        }
        path.pop_back();
        state[id] = 2;
        return false;
    };
    // Every card has to be tried as a start, because follow-ups form separate groups. Finished
    // cards are skipped, so each one is expanded only once.
    for (const auto& c : cards.Rows)
        if (state[c.ID] == 0 && visit(c.ID)) break;
}

// Checks the first settings row only: the three card lists first, then the numbers that control
// rare and locked cards.
void CheckPickup(CheckContext& ctx) {
    const auto& table = *ctx.m.CardPickupSettings;
    if (table.Rows.empty()) return;  // reported with the settings tables
    const auto& p = table.Rows.front();
    auto at = [&](const char* column) { return Where{kPickup, p.ID, column}; };
    // Picks the rare or the normal cards from a list. It uses the looked-up row without a null
    // test, so it may only be given ids from ParseCardIdList, which leaves out cards that do not
    // exist.
    auto split = [&](const std::vector<int>& ids, bool rare) {
        std::vector<int> out;
        for (int id : ids)
            if (ctx.m.Card->GetRow(id, false)->IsRare == rare) out.push_back(id);
        return out;
    };

    const std::vector<int> offered = ctx.ParseCardIdList(p.CardIds, at("CardIds"));
    std::set<int> seen;
    for (int id : offered)
        if (!seen.insert(id).second)
            ctx.report.Warning(at("CardIds"),
                               fmt::format("card {} is listed twice: it may be offered twice at once", id));
    // An empty result has already been reported, either for the blank column or for each rejected
    // piece. Counting it would only add two follow-on errors.
    if (!offered.empty()) {
        const size_t normal = split(offered, false).size();
        const size_t rare = split(offered, true).size();
        if (normal < static_cast<size_t>(kOffered))
            ctx.report.Error(at("CardIds"), fmt::format("{} normal cards; a pickup offers {} and the first deck is "
                                                        "dealt from them",
                                                        normal, kOffered));
        if (rare < static_cast<size_t>(kOffered))
            ctx.report.Error(at("CardIds"), fmt::format("{} rare cards; a boss wave offers {}", rare, kOffered));
    }
    // Called for its reports alone; the ids are not needed afterwards.
    ctx.ParseCardIdList(p.FirstRareCardIds, at("FirstRareCardIds"));
    const std::vector<int> locked = ctx.ParseCardIdList(p.LockCardIds, at("LockCardIds"));
    // A locked offer can be of either rarity, so one card of each is enough, unlike the three
    // needed for a pickup.
    if (!locked.empty()) {
        if (split(locked, false).empty()) ctx.report.Error(at("LockCardIds"), "no normal card to offer locked");
        if (split(locked, true).empty()) ctx.report.Error(at("LockCardIds"), "no rare card to offer locked");
    }

    if (p.RareCardInterval < 1) ctx.report.Error(at("RareCardInterval"), "below 1: rare waves cannot be drawn");
    if (p.RareCardAppearPercentMax < 1)
        ctx.report.Error(at("RareCardAppearPercentMax"), "below 1: the roll has no range");
    // The upper bound is the neighbouring column and not 100: with a maximum of 1000, a value of
    // 250 is in range.
    if (p.RareCardAppearPercent < 0 || p.RareCardAppearPercent > p.RareCardAppearPercentMax)
        ctx.report.Warning(at("RareCardAppearPercent"), "outside 0 to RareCardAppearPercentMax");
    if (p.RareCardFirstWave < 1) ctx.report.Error(at("RareCardFirstWave"), "below 1");
    if (p.LockCardIntervalMin < 1) ctx.report.Error(at("LockCardIntervalMin"), "below 1");
    // Equal limits pass and describe a fixed interval.
    if (p.LockCardIntervalMax < p.LockCardIntervalMin)
        ctx.report.Error(at("LockCardIntervalMax"), "below LockCardIntervalMin");
    // Pairs each value with its column name so that one loop can report the right place.
    // RareCardAppearPercent is not in the list because it has its own scale, checked above.
    const std::pair<const char*, int> percents[] = {{"LockTargetCardPercent", p.LockTargetCardPercent},
                                                    {"LockRareCardPercent", p.LockRareCardPercent},
                                                    {"RewardLevel2UpPercent", p.RewardLevel2UpPercent},
                                                    {"RewardLevel2UpRarePercent", p.RewardLevel2UpRarePercent}};
    for (const auto& [column, value] : percents)
        if (value < 0 || value > 100) ctx.report.Error(at(column), fmt::format("{} is not a percentage", value));
}

}  // namespace ValidateData
