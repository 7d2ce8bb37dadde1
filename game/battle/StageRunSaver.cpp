/*
 * Copies the live state of a stage run from the battle parts into the sections of the save, then
 * has the save service store them. SaveWave and SaveStage reset the shield and weapon power, move
 * the saved position on and record the highest progress; SaveNow stores state and deck with the
 * position left as it is. SaveGameOver sells the cards not kept and marks the run as ended. The
 * state and deck helpers only fill the sections, so the saving call has to come last.
 */
#include "game/battle/StageRunSaver.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/app/BattleSaveData.h"
#include "game/app/CommonSaveData.h"
#include "game/app/PlayerSaveData.h"
#include "game/app/RecordSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle/BattleConductor.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerAttackBuffModel.h"
#include "game/combat/PlayerModel.h"
#include "game/combat/PlayerState.h"
#include "game/master/CardData.h"

void StageRunSaver::WriteRunState() {
    const auto battle = _parts->saveDataService->GetBattleSaveData();
    const auto common = _parts->saveDataService->GetCommonSaveData();
    const auto playerSave = _parts->saveDataService->GetPlayerSaveData();
    battle->SetAutoReviveCount(_parts->phase->AutoReviveCount());
    common->SetOwnMoney(_parts->money->GetValue());
    common->SetTotalMoney(_parts->money->GetTotal());
    // 0 marks a fallen knight (the game over the next start plays out), so a standing one keeps at least 1.
    const int hp = Engine::Mathf::SaturatingTruncate<int>(_parts->player->GetHp());
    // The state decides, not the number: a standing knight with 0.4 HP truncates to 0 and is
    // stored as 1, while a dead one is stored as 0 whatever the HP says.
    playerSave->SetCurrentHp(_parts->player->State().Value() == PlayerState::Dead ? 0 : std::max(hp, 1));
    playerSave->SetHpLevel(_parts->growth->HpLevel());
    playerSave->SetDeckLevel(_parts->growth->DeckLevel());
    playerSave->SetCarryOverLevel(_parts->growth->CarryOverLevel());
}

// Joins the deck, the pending pick and the held-back cards, in that order: a deck of 1 and 2, a
// pick of 7 and a held-back 9 give 1, 2, 7, 9. Without the pick, a card still on its way to the
// deck would be missing from the save.
void StageRunSaver::WriteRunDeck(std::optional<int> pendingPick) {
    std::vector<int> ids = _parts->deck->GetCardIds();
    if (pendingPick) ids.push_back(*pendingPick);
    const std::vector<int>& heldBack = _parts->deck->HeldBackCardIds();
    ids.insert(ids.end(), heldBack.begin(), heldBack.end());
    _parts->saveDataService->GetBattleSaveData()->SetOwnCardIds(std::move(ids));
}

// Reads the position from the battle save, so it has to run after the wave or stage was advanced;
// the progress recorded is then the new position.
void StageRunSaver::WriteHighestProgressAndSave() {
    const auto battle = _parts->saveDataService->GetBattleSaveData();
    _parts->saveDataService->GetRecordSaveData()->UpdateHighestProgress(
        battle->CurrentAreaId(), battle->CurrentStageId(), battle->CurrentWaveNo());
    _parts->saveDataService->SaveSaveData();
}

void StageRunSaver::SaveWave(std::optional<int> pendingPick) {
    const auto battle = _parts->saveDataService->GetBattleSaveData();
    // Logged before AdvanceWave, so the message names the wave just finished.
    Engine::Log::Info(fmt::format("Battle: saving after wave {} of area {} stage {}", battle->CurrentWaveNo(),
                                  battle->CurrentAreaId(), battle->CurrentStageId()));
    _parts->player->ResetShield();
    _parts->attackBuffs->ResetWeaponPower();
    battle->AdvanceWave(_parts->phase->WaveNo());
    WriteRunState();
    // The cards picked in this stage, so that a restart at the new wave still has them.
    WriteRunDeck(pendingPick);
    WriteHighestProgressAndSave();
}

void StageRunSaver::SaveStage(std::vector<int> mergedDeck) {
    const auto battle = _parts->saveDataService->GetBattleSaveData();
    Engine::Log::Info(
        fmt::format("Battle: saving after stage {} of area {}", battle->CurrentStageId(), battle->CurrentAreaId()));
    _parts->player->ResetShield();
    _parts->attackBuffs->ResetWeaponPower();
    // Without master data the saved stage stays where it is, and the rest is still saved.
    if (const MasterManager* masters = BattleConductor::Masters()) battle->AdvanceStage(*masters);
    // The deck comes from the caller here, not from the deck controller as in WriteRunDeck, so the
    // held-back cards have to be appended again.
    const std::vector<int>& heldBack = _parts->deck->HeldBackCardIds();
    mergedDeck.insert(mergedDeck.end(), heldBack.begin(), heldBack.end());
    battle->SetOwnCardIds(std::move(mergedDeck));
    WriteRunState();
    WriteHighestProgressAndSave();
}

void StageRunSaver::SaveNow(std::optional<int> pendingPick) {
    WriteRunState();
    WriteRunDeck(pendingPick);
    _parts->saveDataService->SaveSaveData();
}

void StageRunSaver::SaveGameOver(const std::vector<int>& keptCardIds, const std::vector<int>& soldCardIds) {
    long long sum = 0;
    // Ids without card data add nothing, a negative price counts as 0, and an id listed twice is
    // paid twice. The sum is wider than int so that it can be capped afterwards: two cards at
    // 2,000,000,000 sell for 2,147,483,647.
    for (const int id : soldCardIds)
        if (const CardData::Ptr card = CardData::GetById(id)) sum += std::max(card->SellingPrice, 0);
    const int sold = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    // Added before the totals are read below, so the saved money includes the sale.
    _parts->money->Add(sold, true);
    Engine::Log::Info(fmt::format("Battle: the cards not kept sold for {}", sold));
    SaveDataService& saves = *_parts->saveDataService;
    saves.GetBattleSaveData()->SetGameOver(keptCardIds);
    // WriteRunState stores 0 or more, so -1 stays distinct from both a fallen and a standing
    // knight.
    saves.GetPlayerSaveData()->SetCurrentHp(-1);
    saves.GetCommonSaveData()->SetOwnMoney(_parts->money->GetValue());
    saves.GetCommonSaveData()->SetTotalMoney(_parts->money->GetTotal());
    saves.GetRecordSaveData()->CountGameOver();
    saves.SaveSaveData();
}
