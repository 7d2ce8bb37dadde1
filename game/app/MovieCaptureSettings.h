/*
 * Holds a flat set of defaults that JSON text can override. LoadFromJson hands the object to the
 * JSON reader, which reaches the private fields through the name and field pairs of JsonMembers,
 * and the getters then return what was loaded. The two id lists stay as raw text and are parsed
 * anew on each call, so a malformed list shows up as an exception from its getter and not while
 * loading.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"

// Switches and values for capturing demonstration footage. Nothing in the running game reads them: a plain
// settings record with read-only properties.
class MovieCaptureSettings {
public:
    // Only a path: LoadFromJson takes the text itself, so the caller reads the asset and passes
    // its contents.
    static constexpr const char* AssetPath = "editor/MovieCaptureSettings.json";

    // Overlays the record with the asset's text; on failure nothing changes.
    Engine::JsonStatus LoadFromJson(std::string_view text);

    // The plain getters return the fields as loaded, with no clamping or range check, so a caller
    // that needs a positive time or a valid level tests for it.
    bool IsMCStageOn() const { return _isMCStageOn; }
    bool IsEndlessEnemy() const { return _isEndlessEnemy; }
    float EndlessEnemySpawnSecond() const { return _endlessEnemySpawnSecond; }
    bool IsHpGaugeOn() const { return _isHpGaugeOn; }
    bool IsMoneyBoxOn() const { return _isMoneyBoxOn; }
    bool IsBgGrayscale() const { return _isBgGrayscale; }
    bool IsBattleSpeedButtonOn() const { return _isBattleSpeedButtonOn; }
    bool IsBattleTitleOn() const { return _isBattleTitleOn; }
    bool IsPlayerInvincible() const { return _isPlayerInvincible; }
    bool IsInterstitialCountOn() const { return _isInterstitialCountOn; }
    bool IsMergeableParticleOn() const { return _isMergeableParticleOn; }
    bool IsMergeDisableMaskEnable() const { return _isMergeDisableMaskEnable; }
    bool IsMergeListShuffle() const { return _isMergeListShuffle; }
    bool IsMouseFingerOn() const { return _isMouseFingerOn; }
    // -1: not fixed.
    int FixCardBackgroundLevel() const { return _fixCardBackgroundLevel; }
    // -1: not overridden.
    int OverridePlayerHp() const { return _overridePlayerHp; }
    float CardAutoLevelUpSecond() const { return _cardAutoLevelUpSecond; }
    // Not part of the asset: false unless code sets it.
    bool IsPlayerHpZero() const { return _isPlayerHpZero; }
    // The field is absent from JsonMembers, so a later LoadFromJson leaves the value set here
    // alone.
    void SetIsPlayerHpZero(bool value) { _isPlayerHpZero = value; }

    // The comma-separated ids, or none when the text is none or empty. A piece that is not a decimal integer
    // (an empty one after a trailing comma included) throws std::invalid_argument.
    std::optional<std::vector<int>> GetInitialCards() const;
    // Each list is parsed from its own text, so a bad piece in one does not keep the other from
    // being read.
    std::optional<std::vector<int>> GetFixEnemyIds() const;

    // The strings are the keys looked up in the JSON text, so renaming one cuts it off from
    // existing assets. A new field needs a pair here, or it stays at its default whatever the text
    // says.
    static auto JsonMembers() {
        using S = MovieCaptureSettings;
        using Engine::JsonMember;
        return std::tuple{JsonMember("_isMCStageOn", &S::_isMCStageOn),
                          JsonMember("_isEndlessEnemy", &S::_isEndlessEnemy),
                          JsonMember("_endlessEnemySpawnSecond", &S::_endlessEnemySpawnSecond),
                          JsonMember("_isHpGaugeOn", &S::_isHpGaugeOn),
                          JsonMember("_isMoneyBoxOn", &S::_isMoneyBoxOn),
                          JsonMember("_isBgGrayscale", &S::_isBgGrayscale),
                          JsonMember("_isBattleSpeedButtonOn", &S::_isBattleSpeedButtonOn),
                          JsonMember("_isBattleTitleOn", &S::_isBattleTitleOn),
                          JsonMember("_isPlayerInvincible", &S::_isPlayerInvincible),
                          JsonMember("_isInterstitialCountOn", &S::_isInterstitialCountOn),
                          JsonMember("_isMergeableParticleOn", &S::_isMergeableParticleOn),
                          JsonMember("_isMergeDisableMaskEnable", &S::_isMergeDisableMaskEnable),
                          JsonMember("_isMergeListShuffle", &S::_isMergeListShuffle),
                          JsonMember("_isMouseFingerOn", &S::_isMouseFingerOn),
                          JsonMember("_fixCardBackgroundLevel", &S::_fixCardBackgroundLevel),
                          JsonMember("_overridePlayerHp", &S::_overridePlayerHp),
                          JsonMember("_cardAutoLevelUpSecond", &S::_cardAutoLevelUpSecond),
                          JsonMember("_initialCards", &S::_initialCards),
                          JsonMember("_fixEnemyIds", &S::_fixEnemyIds)};
    }

private:
    static std::optional<std::vector<int>> ParseList(const std::optional<std::string>& text);

    bool _isMCStageOn = true;
    bool _isEndlessEnemy = false;
    float _endlessEnemySpawnSecond = 1.5f;
    bool _isHpGaugeOn = false;
    bool _isMoneyBoxOn = false;
    bool _isBgGrayscale = false;
    bool _isBattleSpeedButtonOn = false;
    bool _isBattleTitleOn = false;
    bool _isPlayerInvincible = false;
    bool _isInterstitialCountOn = false;
    bool _isMergeableParticleOn = false;
    bool _isMergeDisableMaskEnable = false;
    bool _isMergeListShuffle = false;
    bool _isMouseFingerOn = false;
    // The -1 markers pass through the getters unchanged, so callers test for them before using the
    // number as a level or as hit points.
    int _fixCardBackgroundLevel = -1;
    int _overridePlayerHp = -1;
    float _cardAutoLevelUpSecond = 0.0f;
    // No text and empty text both count as no list in ParseList, so a list that is returned holds
    // at least one id.
    std::optional<std::string> _initialCards;
    std::optional<std::string> _fixEnemyIds;
    bool _isPlayerHpZero = false;
};
