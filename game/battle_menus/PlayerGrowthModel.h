#pragma once

#include <functional>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/battle_shared/BattleConstants.h"

// A request to move one growth ladder to a level.
struct GrowthLevelRequest {
    GrowthKind Kind = GrowthKind::Hp;
    int Level = 0;
};

// The three growth levels the player buys and what each grants (bonus HP, deck power, cards carried over). It
// reads no master and owns no save data: the scene's flow fills it at start and the level-up menu applies bought
// levels through the setters.
//
// Each setter clamps the level (0 or below becomes 1, otherwise at most the kind's maximum) and writes the level
// before the granted value, so a subscriber of the value already sees the new level.
class PlayerGrowthModel : public Engine::IDisposable {
public:
    PlayerGrowthModel() = default;
    PlayerGrowthModel(const PlayerGrowthModel&) = delete;
    PlayerGrowthModel& operator=(const PlayerGrowthModel&) = delete;

    // The row counts of the three ladders. Current levels are not clamped again until their next setter.
    void SetMaxLevels(int hpMax, int deckMax, int carryOverMax);
    void SetHpLevel(int level, int bonusHp);
    void SetDeckLevel(int level, float deckPower);
    void SetCarryOverLevel(int level, int count);

    int HpLevel() const { return _hpLevel.Value(); }
    int DeckLevel() const { return _deckLevel.Value(); }
    int CarryOverLevel() const { return _carryOverLevel.Value(); }
    int BonusHp() const { return _bonusHp.Value(); }
    float DeckPower() const { return _deckPower.Value(); }
    int CarryOverCount() const { return _carryOverCount.Value(); }
    int MaxHpLevel() const { return _maxHpLevel; }
    int MaxDeckLevel() const { return _maxDeckLevel; }
    int MaxCarryOverLevel() const { return _maxCarryOverLevel; }

    const Engine::ReactiveProperty<int>& HpLevelProperty() const { return _hpLevel; }
    const Engine::ReactiveProperty<int>& DeckLevelProperty() const { return _deckLevel; }
    const Engine::ReactiveProperty<int>& CarryOverLevelProperty() const { return _carryOverLevel; }
    const Engine::ReactiveProperty<int>& BonusHpProperty() const { return _bonusHp; }
    const Engine::ReactiveProperty<float>& DeckPowerProperty() const { return _deckPower; }
    const Engine::ReactiveProperty<int>& CarryOverCountProperty() const { return _carryOverCount; }

    // The current level plus one, not limited by the maximum; -1 for a value outside the kinds.
    int GetNextLevel(GrowthKind kind) const;
    // Announces (kind, next level) and changes nothing itself: the level-up menu applies it. The applying handler
    // runs before every subscriber of the stream, whenever each subscribed, so that a subscriber reading the
    // granted values (the battle's maximum HP) sees the new level's.
    void RequestLevelUp(GrowthKind kind);
    void SetLevelUpApplier(std::function<void(const GrowthLevelRequest&)> applier) { _applier = std::move(applier); }
    const Engine::Subject<GrowthLevelRequest>& LevelUpRequested() const { return _levelUpRequested; }

    void Dispose() override;

private:
    static int Clamp(int level, int max) { return level <= 0 ? 1 : (level < max ? level : max); }

    Engine::ReactiveProperty<int> _hpLevel{0};
    Engine::ReactiveProperty<int> _deckLevel{0};
    Engine::ReactiveProperty<int> _carryOverLevel{0};
    Engine::ReactiveProperty<int> _bonusHp{0};
    Engine::ReactiveProperty<float> _deckPower{0.0f};
    Engine::ReactiveProperty<int> _carryOverCount{0};
    Engine::Subject<GrowthLevelRequest> _levelUpRequested;
    std::function<void(const GrowthLevelRequest&)> _applier;
    int _maxHpLevel = 0;
    int _maxDeckLevel = 0;
    int _maxCarryOverLevel = 0;
};
