#pragma once

#include <optional>
#include <vector>

struct BattleParts;

// What the stage battle keeps of the run in the save: after each wave and stage, when the knight falls or is
// revived, and the game over's carry-over before the restart.
class StageRunSaver {
public:
    void Attach(const BattleParts& parts) { _parts = &parts; }
    // `pendingPick`: the card picked at the last pickup, still on its way to the deck.
    void SaveWave(std::optional<int> pendingPick);
    // `mergedDeck`: the deck as the merge left it.
    void SaveStage(std::vector<int> mergedDeck);
    void SaveNow(std::optional<int> pendingPick);
    // The run ends: the kept cards go into the next, with the money the rest sold for.
    void SaveGameOver(const std::vector<int>& keptCardIds, const std::vector<int>& soldCardIds);

private:
    void WriteRunState();
    void WriteRunDeck(std::optional<int> pendingPick);
    void WriteHighestProgressAndSave();

    const BattleParts* _parts = nullptr;
};
