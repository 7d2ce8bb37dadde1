/*
 * Declares the card face component, which works on references to template parts and creates none
 * itself. Parts brings them in through SetParts, copies inherit them, and Setup then draws a card
 * while separate setters control power, rank and marks. The picture load and the width fit
 * complete on later frames or whenever they are ready, so neither can be relied on when Setup
 * returns; IsFitted and OnRootScaleChanged tell when the scale is set.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardCategoryIconView.h"
#include "game/cards/CardViewSlots.h"
#include "game/master/CardData.h"

// The card face: the scene component of the card template. It draws a card's picture, level, power, price,
// category and rank stars, and shows the marks its presenter asks for. Missing parts are skipped.
class CardView : public Engine::Component {
public:
    static constexpr Engine::Color kPowerColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Used when the additive power is above 0; zero or a negative value keeps kPowerColor.
    static constexpr Engine::Color kBonusPowerColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr const char* kLevelCaption = "Lv";

    CardView() = default;
    // A copy (Instantiate) keeps the template's references and starts unfitted, with nothing loading.
    CardView(const CardView& other);

    // The parts of the template.
    struct Parts {
        // The body that FitToWidth scales; whatever is parented below it scales along.
        Engine::RectTransform* Root = nullptr;
        // Turned about the z axis by the card's ContentAngle on each Setup.
        Engine::RectTransform* ContentTransform = nullptr;
        // Indexed by the slot's value. Count sizes this array and _images alike, which lets
        // SetParts copy entry by entry without a bounds check.
        std::array<Engine::Image*, static_cast<size_t>(CardImageSlot::Count)> Images{};
        std::array<Engine::Text*, static_cast<size_t>(CardTextSlot::Count)> Texts{};
        // Rebuilt in this order when the price is shown or hidden.
        std::vector<Engine::ContentSizeFitter*> ContentSizeFitters;
        Engine::GameObject* SellingPriceObject = nullptr;
        Engine::GameObject* KeepObject = nullptr;
        Engine::GameObject* LevelObject = nullptr;
        Engine::GameObject* LevelMaxObject = nullptr;
        Engine::GameObject* RareCardObject = nullptr;
        Engine::GameObject* RareCardEffectObject = nullptr;
        Engine::GameObject* LockObject = nullptr;
        Engine::Button* CardDetailButton = nullptr;
        CardCategoryIconView* CategoryIcon = nullptr;
        Engine::RectTransform* RankRoot = nullptr;
        // Lowest rank first, since SetRank shows the entries whose index is below the rank.
        std::vector<Engine::GameObject*> RankObjects;
    };
    void SetParts(const Parts& parts);

    void Setup(const CardData& card);
    // Also stores the index; the overload without one leaves Index() as it was.
    void Setup(int index, const CardData& card);
    // Under `parent` as its first child (drawn first), stretched over it.
    void SetParent(Engine::Transform* parent, bool worldPositionStays);
    // Keeps the extra's local placement, so it follows the body's scale. Does nothing without a
    // root.
    void AddObjectToRoot(Engine::GameObject* extra);
    // Takes the number to print as it is; a bonus given to SetAdditivePower is not added to it.
    void SetPower(int power);
    void SetAdditivePower(int additivePower);
    void RefreshPower();
    void SetRank(int rank);
    void SetRankScale(float scale);
    void SetFocus(bool on);
    void SetSellingPriceVisible(bool visible);
    void SetKeepVisible(bool visible);
    void SetLockVisible(bool visible);
    void SetRareEffectVisible(bool visible);
    void SetDetailButtonVisible(bool visible);
    Engine::Button* DetailButton() const { return _cardDetailButton.Get(); }
    // Destroys the whole game object, not just this component.
    void DestroySelf();

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    bool IsFitted() const { return _fitted; }
    Engine::RectTransform* Root() const { return _root.Get(); }
    // Null both for a slot out of range and for a part the template lacks, so callers check the
    // result.
    Engine::Image* GetImage(CardImageSlot slot) const;
    Engine::Text* GetText(CardTextSlot slot) const;
    Engine::GameObject* LevelObject() const { return _levelObject.Get(); }
    Engine::GameObject* LevelMaxObject() const { return _levelMaxObject.Get(); }
    Engine::GameObject* RareCardObject() const { return _rareCardObject.Get(); }
    Engine::GameObject* KeepObject() const { return _keepObject.Get(); }
    Engine::GameObject* LockObject() const { return _lockObject.Get(); }
    Engine::GameObject* RareCardEffectObject() const { return _rareCardEffectObject.Get(); }
    Engine::GameObject* SellingPriceObject() const { return _sellingPriceObject.Get(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& RankObjects() const { return _rankObjects; }

    // Told the scale the body took when it was fitted to the view's width.
    std::function<void(Engine::Vector3)> OnRootScaleChanged;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Supersedes the picture load in progress.
    static Engine::Task<void> LoadContentAsync(Engine::Ref<CardView> self, std::string assetLabel, int categoryNumber,
                                               float delaySeconds, Engine::CancellationToken ct);
    // Does nothing until both rects exist, their whole-unit widths differ and the body's width is
    // above 0.
    void FitToWidth();
    static void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);

    Engine::Ref<Engine::RectTransform> _root;
    Engine::Ref<Engine::RectTransform> _contentTransform;
    std::array<Engine::Ref<Engine::Image>, static_cast<size_t>(CardImageSlot::Count)> _images;
    std::array<Engine::Ref<Engine::Text>, static_cast<size_t>(CardTextSlot::Count)> _texts;
    std::vector<Engine::Ref<Engine::ContentSizeFitter>> _contentSizeFitters;
    // May sit beside the view rather than below it once the fit has run, so it is reached through
    // this reference and not by searching the children.
    Engine::Ref<Engine::GameObject> _sellingPriceObject;
    Engine::Ref<Engine::GameObject> _keepObject;
    Engine::Ref<Engine::GameObject> _levelObject;
    Engine::Ref<Engine::GameObject> _levelMaxObject;
    Engine::Ref<Engine::GameObject> _rareCardObject;
    Engine::Ref<Engine::GameObject> _rareCardEffectObject;
    Engine::Ref<Engine::GameObject> _lockObject;
    Engine::Ref<Engine::Button> _cardDetailButton;
    Engine::Ref<CardCategoryIconView> _categoryIcon;
    Engine::Ref<Engine::RectTransform> _rankRoot;
    std::vector<Engine::Ref<Engine::GameObject>> _rankObjects;

    // Cached in Awake; until then FitToWidth returns early.
    Engine::Ref<Engine::RectTransform> _rectTransform;
    // Belongs to the newest load and is null before the first Setup. Each Setup makes a new one,
    // as a cancelled source stays cancelled.
    std::shared_ptr<Engine::CancellationTokenSource> _loadCts;
    // Stays -1 until an index is given.
    int _index = -1;
    // Set once by FitToWidth and not cleared again.
    bool _fitted = false;
    // True once the price object has left the view's hierarchy, which makes OnDestroy responsible
    // for destroying it.
    bool _priceMoved = false;
    int _power = 0;
    int _additivePower = 0;
};
