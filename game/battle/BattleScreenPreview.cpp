/*
 * Dresses a battle screen with fixed sample values, a knight picture and an HP gauge, without any
 * battle models.
 */
#include "game/battle/BattleScreenPreview.h"

#include "engine/core/RectTransform.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_shared/BattleSharedAssets.h"
#include "game/battle_shared/HpGaugeView.h"
#include "game/services/UiBuildUtil.h"

// Returns the gauge so the caller can go on adjusting it, or null when the canvas has no player
// locator; the title, belt time and wave count are already set by then.
HpGaugeView* BattleScreenPreview::Populate(MainCanvas& canvas) {
    canvas.SetBattleTitle("Stage 1-1");
    canvas.SetBeltConveyorScrollTime(2.0f);
    canvas.SetWaveClearCount(3, 5);
    Engine::RectTransform* player = canvas.GetLocator(LocatorKind::Player);
    if (!player) return nullptr;
    Engine::RectTransform* knight =
        UiBuildUtil::Box("Knight", player, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, -12.0f}, {200.0f, 200.0f});
    UiBuildUtil::AddImage(knight, "Sprite/Player/Knight");
    HpGaugeView* gauge = BattleSharedAssets::BuildHpGauge(player, 180.0f, 30.0f, true);
    gauge->GetRectTransform()->SetAnchoredPosition({0.0f, 215.0f});
    return gauge;
}
