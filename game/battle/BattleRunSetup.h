#pragma once

class CardLaneModel;
class IMainCanvas;
class MasterManager;
class PlayerGrowthModel;
class PlayerSaveData;

// What the battle and the boss challenge both set up from the save and the masters, so that both scenes give the
// knight the same HP and lane.
class BattleRunSetup {
public:
    // The saved growth levels into the growth model, each held to 1..its table's rows first (a level without a row
    // would find none). `who` names the scene in the log.
    static void ApplyGrowthLevels(const MasterManager& masters, const PlayerSaveData& save, PlayerGrowthModel& growth,
                                  const char* who);
    // The knight's base HP, from the first PlayerMaster row; throws when the table has none (the data check refuses
    // such a table, and no fight can start without it).
    static int BaseHp(const MasterManager& masters, const char* who);
    // Base plus bonus, saturating.
    static int FullHp(int baseHp, int bonusHp);
    // The lane's timings and the belt's pace of a deck level; nothing changes when no row has the level.
    static void ApplyDeckLevel(const MasterManager* masters, int deckLevel, CardLaneModel& lane, IMainCanvas* canvas);
    // One pause request more (true) or less (false) on both battle clocks.
    static void PauseBattleClocks(bool pause);
};
