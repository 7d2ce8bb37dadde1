#pragma once

class HpGaugeView;
class MainCanvas;

// For looking at the battle screen before the battle runs on it (the screen's kept picture, the developer
// tool): the knight with its HP gauge at the player's anchor and sample texts.
class BattleScreenPreview {
public:
    static HpGaugeView* Populate(MainCanvas& canvas);
};
