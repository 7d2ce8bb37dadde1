/*
 * Carries one offer from the code that opens the popup to the code that displays it. Show stores
 * the offer's fields and changes Visibility, which is the signal to read them; the fields send no
 * signal of their own. Buy reports the kind on Bought and then hides, while Hide closes without a
 * purchase.
 */
#pragma once

#include <string>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/battle_shared/BattleConstants.h"

enum class LevelUpMenuBuyVisibility : int { Hide = 0, Show = 1 };

// The buy popup: the ladder it offers, what it shows, and one value on the buy stream per purchase.
class LevelUpMenuBuyModel : public Engine::IDisposable {
public:
    LevelUpMenuBuyModel() = default;
    LevelUpMenuBuyModel(const LevelUpMenuBuyModel&) = delete;
    LevelUpMenuBuyModel& operator=(const LevelUpMenuBuyModel&) = delete;

    void Show(GrowthKind kind, int level, std::string title, std::string explanation, std::string iconLabel,
              std::string before, std::string after, int price);
    // Neither checks nor takes money: the caller makes sure that the price is covered and charges
    // it.
    void Buy();
    // Leaves the offer's fields alone, so Price and the texts still return the last offer after
    // the popup closes.
    void Hide() { _visibility.SetValue(LevelUpMenuBuyVisibility::Hide); }

    const Engine::ReactiveProperty<LevelUpMenuBuyVisibility>& Visibility() const { return _visibility; }
    const Engine::Subject<GrowthKind>& Bought() const { return _bought; }
    GrowthKind Kind() const { return _kind; }
    int Level() const { return _level; }
    int Price() const { return _price; }
    const std::string& Title() const { return _title; }
    const std::string& Explanation() const { return _explanation; }
    const std::string& IconLabel() const { return _iconLabel; }
    const std::string& Before() const { return _before; }
    const std::string& After() const { return _after; }

    void Dispose() override;

private:
    // Starts at Hide, so there is no offer to display until the first Show.
    Engine::ReactiveProperty<LevelUpMenuBuyVisibility> _visibility{LevelUpMenuBuyVisibility::Hide};
    Engine::Subject<GrowthKind> _bought;
    GrowthKind _kind = GrowthKind::Hp;
    std::string _title;
    std::string _explanation;
    std::string _iconLabel;
    std::string _before;
    std::string _after;
    int _level = 0;
    int _price = 0;
};
