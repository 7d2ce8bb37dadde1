/*
 * Stores an offer and announces it. Show sets the visibility last, because its subscriber reads
 * the other fields back through the getters.
 */
#include "game/battle_menus/LevelUpMenuBuyModel.h"

void LevelUpMenuBuyModel::Show(GrowthKind kind, int level, std::string title, std::string explanation,
                               std::string iconLabel, std::string before, std::string after, int price) {
    _kind = kind;
    _level = level;
    _title = std::move(title);
    _explanation = std::move(explanation);
    _iconLabel = std::move(iconLabel);
    _before = std::move(before);
    _after = std::move(after);
    _price = price;
    _visibility.SetValue(LevelUpMenuBuyVisibility::Show);
}

void LevelUpMenuBuyModel::Buy() {
    // Sent before the hide, so subscribers get the kind while the popup still counts as shown.
    _bought.OnNext(_kind);
    _visibility.SetValue(LevelUpMenuBuyVisibility::Hide);
}

void LevelUpMenuBuyModel::Dispose() {
    _visibility.Dispose();
    _bought.Dispose();
}
