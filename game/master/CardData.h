#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/master/CardDefs.h"
#include "game/master/CardEffectData.h"
#include "game/master/CardMaster.h"
#include "game/master/CardPalette.h"
#include "game/master/CardRankEffectData.h"
#include "game/services/SoundId.h"

// The card catalogue: one shared, unchanging record per CardMaster row, with the indexes by id, by category and
// by merge chain, built once at the end of the master load.
class CardData {
public:
    using Ptr = std::shared_ptr<const CardData>;

    int Id = 0;
    CardCategory Category{};
    bool IsRare = false;
    std::string AssetLabel;
    int Level = 0;
    std::string AttackAssetLabel;
    CardPowerBasis PowerCalcType{};
    int Power = 0;
    int MaxHitCount = 0;
    int ContentAngle = 0;
    CardActionKind AttackType{};
    ProjectilePath MoveType{};
    float RotateSpeed = 0.0f;
    // The card this one becomes when merged; 0 or less for the last card of a chain.
    int LevelUpCardId = 0;
    int SellingPrice = 0;
    SoundId ActivateSoundId{};
    SoundId HitSoundId{};
    std::string UnitLabel;
    std::string PowerPlusLabel;
    std::string NameLabel;
    std::string ExplanationLabel;
    std::string FlavorLabel;
    std::vector<CardEffectData::Ptr> Effects;
    // In table order: a card of rank r has the first r.
    std::vector<CardRankEffectData::Ptr> RankEffects;

    // Sum of Value1 of the bonuses of that kind among the first `rank` bonuses.
    int GetRankEffectTotal(CardRankEffectKind kind, int rank) const;
    std::vector<int> GetRankEffectValues(CardRankEffectKind kind, int rank) const;
    int GetHitCount(int rank) const;

    // Builds the whole catalogue; the effect catalogues must be built first. Throws MasterDataError for a missing
    // table, a duplicate card id or a merge chain that loops; on failure the previous catalogue stays.
    static void Initialize(const CardMaster* master);

    // Null for an unknown id; nothing is logged.
    static Ptr GetById(int id);
    // One entry per id in order; null where the id is unknown.
    static std::vector<Ptr> GetByIds(const std::vector<int>& ids);
    static Ptr FindByLevel(int level);
    static std::vector<Ptr> FindAllByLevel(int level);
    // The stored list of the category; a value outside the enumeration logs an error and gives an empty list.
    static const std::vector<Ptr>& GetByCategory(CardCategory category);
    // Position of the first merge chain holding the id anywhere, or -1.
    static int GetChainIndex(int cardId);
    // The card at position level - 1 of the chain; outside the chains it logs an error and gives null.
    static Ptr GetByChainAndLevel(int chainIndex, int level);

    static const std::vector<Ptr>& AllCards();
    static const std::vector<std::vector<Ptr>>& CategoryCards();
    // One chain per level-1 card, in catalogue order: its id, then the ids reached through LevelUpCardId.
    static const std::vector<std::vector<int>>& MergeChains();
    // The size of the largest category list.
    static int MaxCategoryCount();
    static int MaxCardsPerCategory() { return MaxCategoryCount(); }
};
