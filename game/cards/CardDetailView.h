#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardDetailKinds.h"
#include "game/master/CardData.h"
#include "game/services/ButtonView.h"

class CardCategoryIconView;
class CardRankExplanationView;

// The card detail popup: one card in full, with its name, level, power at its card book rank, an explanation of
// its effects and bonuses, and one line per rank bonus, lit once the rank is reached.
class CardDetailView : public Engine::Component {
public:
    static constexpr const char* kLevelFormat = "{}";
    static constexpr const char* kSecondsFormat = "{:g}";
    static constexpr const char* kValueFormat = "{}";
    static constexpr const char* kFrozenSecondValueFormat = "{}";
    static constexpr const char* kSecondValueFormat = "{}";
    static constexpr const char* kFlavorPrefix = "<color=#4E5680>";
    static constexpr const char* kFlavorSuffix = "</color>";
    static constexpr const char* kMissingRankBonus = "-";
    static constexpr const char* kUnknownRankBonus = "?";

    CardDetailView() = default;
    CardDetailView(const CardDetailView& other);

    // Scene data. The lists are indexed by CardDetailImageKind and CardDetailTextKind; the rank objects and
    // explanations go one per rank step.
    void SetImages(std::vector<Engine::Ref<Engine::Image>> images) { _images = std::move(images); }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    void SetContentTransform(Engine::RectTransform* content) { _contentTransform = content; }
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    void SetLevelObjects(Engine::GameObject* level, Engine::GameObject* levelMax) {
        _levelObject = level;
        _levelMaxObject = levelMax;
    }
    void SetRareCardObject(Engine::GameObject* rare) { _rareCardObject = rare; }
    void SetCategoryIcon(CardCategoryIconView* icon);
    void SetRanks(std::vector<Engine::Ref<Engine::GameObject>> objects,
                  std::vector<Engine::Ref<CardRankExplanationView>> explanations) {
        _rankObjects = std::move(objects);
        _rankExplanations = std::move(explanations);
    }

    Engine::Image* ImageOf(CardDetailImageKind kind) const;
    Engine::Text* TextOf(CardDetailTextKind kind) const;
    Engine::RectTransform* ContentTransform() const { return _contentTransform.Get(); }
    ButtonView* CloseButton() const { return _closeButton.Get(); }
    Engine::GameObject* LevelObject() const { return _levelObject.Get(); }
    Engine::GameObject* LevelMaxObject() const { return _levelMaxObject.Get(); }
    Engine::GameObject* RareCardObject() const { return _rareCardObject.Get(); }
    CardCategoryIconView* CategoryIcon() const;
    const std::vector<Engine::Ref<Engine::GameObject>>& RankObjects() const { return _rankObjects; }
    const std::vector<Engine::Ref<CardRankExplanationView>>& RankExplanations() const { return _rankExplanations; }

    void Show();
    void Hide();
    void Setup(std::function<void()> onClose) { _onClose = std::move(onClose); }
    // Fills the popup for the card at that rank; the picture comes when it has loaded. An unknown card leaves the
    // popup as it was.
    void ChangeCard(int cardId, int rank);

    // The texts of the fill.
    static std::optional<std::string> BuildPowerText(const CardData& card, int rank);
    static std::string BuildExplanationText(const CardData& card, int rank);
    static std::pair<std::string, std::string> FormatEffectValues(const CardEffectData& effect);
    static std::optional<std::string> BuildRankBonusLine(const CardData& card, CardRankEffectKind kind, int rank);
    static std::string BuildRankEffectText(const CardData& card, int index);

    void Start() override;

private:
    static Engine::Task<void> FillAsync(Engine::Ref<CardDetailView> self, int cardId, int rank);
    static Engine::Task<void> LoadContentImageAsync(Engine::Ref<CardDetailView> self, CardData::Ptr card);
    void SetTextAt(CardDetailTextKind kind, const std::string& text);
    void SetRank(const CardData& card, int rank);

    std::vector<Engine::Ref<Engine::Image>> _images;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    Engine::Ref<Engine::RectTransform> _contentTransform;
    Engine::Ref<ButtonView> _closeButton;
    Engine::Ref<Engine::GameObject> _levelObject;
    Engine::Ref<Engine::GameObject> _levelMaxObject;
    Engine::Ref<Engine::GameObject> _rareCardObject;
    Engine::Ref<CardCategoryIconView> _categoryIcon;
    std::vector<Engine::Ref<Engine::GameObject>> _rankObjects;
    std::vector<Engine::Ref<CardRankExplanationView>> _rankExplanations;
    std::function<void()> _onClose;
};
