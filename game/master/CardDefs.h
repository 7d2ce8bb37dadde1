#pragma once

// The card enumerations; master rows store their integers.

enum class CardCategory : int {
    Weapon = 0,
    Defense = 1,
    Item = 2,
    Action = 3,
    Magic = 4,
};

// How a card's shown power is obtained: its own Power, or a total card level that the battle supplies.
enum class CardPowerBasis : int {
    Normal = 0,
    TotalCardLevel = 1,
};

enum class CardEffectKind : int {
    None = 0,
    NextHitCountUp = 1,
    NextWeaponPowerUpPercent = 2,
    Frozen = 3,
    SameLevelMergeable = 4,
    EnemyLongRangeAttackErase = 5,
    PowerUpPercent = 6,
};

enum class CardRankEffectKind : int {
    PowerPlus = 0,
    HealPlus = 1,
    HitPlus = 2,
    ShieldPlus = 3,
    AttackCountPlus = 4,
    CriticalRatePlus = 5,
    AdditionalAttack = 6,
    CoinDrop = 7,
};

struct CardDefs {
    using CardCategory = ::CardCategory;
    using CardPowerBasis = ::CardPowerBasis;
    using CardEffectKind = ::CardEffectKind;
    using CardRankEffectKind = ::CardRankEffectKind;

    static constexpr int CategoryCount = 5;
    // Ranks run from 0 to this; the card book raises ranks 0 to 3.
    static constexpr int MaxRank = 4;
};
