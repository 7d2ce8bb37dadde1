/*
 * Fills a card face from CardData and scales it to its slot. Setup writes the texts and marks at
 * once and starts a picture load that finishes later, while Update retries FitToWidth each frame
 * until the body has been scaled once. Setup and OnDestroy both cancel through _loadCts, so a
 * superseded load leaves the face alone. Setup does not touch power, rank, focus, keep or lock;
 * those come through their own setters.
 */
#include "game/cards/CardView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/master/CardPalette.h"
#include "game/services/AddressableLoadUtil.h"
#include "game/services/RectStretchUtility.h"

// The load source, index, power, fit flags and scale callback are left at their defaults. Sharing
// _loadCts would let a Setup on the copy cancel the template's load.
CardView::CardView(const CardView& other)
    : Component(other),
      _root(other._root),
      _contentTransform(other._contentTransform),
      _images(other._images),
      _texts(other._texts),
      _contentSizeFitters(other._contentSizeFitters),
      _sellingPriceObject(other._sellingPriceObject),
      _keepObject(other._keepObject),
      _levelObject(other._levelObject),
      _levelMaxObject(other._levelMaxObject),
      _rareCardObject(other._rareCardObject),
      _rareCardEffectObject(other._rareCardEffectObject),
      _lockObject(other._lockObject),
      _cardDetailButton(other._cardDetailButton),
      _categoryIcon(other._categoryIcon),
      _rankRoot(other._rankRoot),
      _rankObjects(other._rankObjects) {}

// Replaces the whole set of references, so a part left unset in Parts becomes empty here and the
// code that uses it skips it.
void CardView::SetParts(const Parts& parts) {
    _root = parts.Root;
    _contentTransform = parts.ContentTransform;
    for (size_t i = 0; i < _images.size(); ++i) _images[i] = parts.Images[i];
    for (size_t i = 0; i < _texts.size(); ++i) _texts[i] = parts.Texts[i];
    _contentSizeFitters.assign(parts.ContentSizeFitters.begin(), parts.ContentSizeFitters.end());
    _sellingPriceObject = parts.SellingPriceObject;
    _keepObject = parts.KeepObject;
    _levelObject = parts.LevelObject;
    _levelMaxObject = parts.LevelMaxObject;
    _rareCardObject = parts.RareCardObject;
    _rareCardEffectObject = parts.RareCardEffectObject;
    _lockObject = parts.LockObject;
    _cardDetailButton = parts.CardDetailButton;
    _categoryIcon = parts.CategoryIcon;
    _rankRoot = parts.RankRoot;
    _rankObjects.assign(parts.RankObjects.begin(), parts.RankObjects.end());
}

Engine::Image* CardView::GetImage(CardImageSlot slot) const {
    // The cast to an unsigned type turns a negative slot into a huge index, so the single upper
    // bound check covers both ends.
    const auto i = static_cast<size_t>(slot);
    return i < _images.size() ? _images[i].Get() : nullptr;
}

Engine::Text* CardView::GetText(CardTextSlot slot) const {
    const auto i = static_cast<size_t>(slot);
    return i < _texts.size() ? _texts[i].Get() : nullptr;
}

void CardView::SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void CardView::Awake() {
    _rectTransform = GetRectTransform();
}

void CardView::Start() {
    if (Engine::Text* level = GetText(CardTextSlot::Level)) level->SetText(kLevelCaption);
}

void CardView::Setup(int index, const CardData& card) {
    _index = index;
    Setup(card);
}

void CardView::Setup(const CardData& card) {
    if (Engine::Text* t = GetText(CardTextSlot::Level)) t->SetText(kLevelCaption);
    if (Engine::Text* t = GetText(CardTextSlot::LevelValue)) t->SetText(fmt::format("{}", card.Level));
    if (Engine::Text* t = GetText(CardTextSlot::Price)) t->SetText(fmt::format("{}", card.SellingPrice));
    if (Engine::Image* front = GetImage(CardImageSlot::Front)) front->SetColor(CardPalette::GetLevelColor(card.Level));
    // The sign of LevelUpCardId picks the mark: above 0 shows the level object, below 0 the max
    // level object, and exactly 0 hides both.
    SetShown(_levelObject, card.LevelUpCardId > 0);
    SetShown(_levelMaxObject, card.LevelUpCardId < 0);
    SetShown(_rareCardObject, card.IsRare);
    if (_contentTransform)
        _contentTransform->SetLocalRotation(
            Engine::Quaternion::Euler({0.0f, 0.0f, static_cast<float>(card.ContentAngle)}));
    // Cancelled before the new load starts, so a slow picture for the previous card cannot land on
    // this one when a view is set up again.
    if (_loadCts) _loadCts->Cancel();
    _loadCts = std::make_shared<Engine::CancellationTokenSource>();
    // The category number is one-based: enum value 0 is passed as 1. The zero delay skips the
    // wait.
    LoadContentAsync(this, card.AssetLabel, static_cast<int>(card.Category) + 1, 0.0f, _loadCts->Token()).Forget();
}

// Static and given a Ref, because the view may be destroyed while the load is suspended. The label
// is taken by value so the coroutine keeps its own copy across the awaits.
Engine::Task<void> CardView::LoadContentAsync(Engine::Ref<CardView> self, std::string assetLabel, int categoryNumber,
                                              float delaySeconds, Engine::CancellationToken ct) {
    if (delaySeconds > 0.0f) {
        auto wait = Engine::Async::Delay(delaySeconds, Engine::DelayType::Scaled, ct);
        co_await wait;
    }
    Engine::Task<std::shared_ptr<Engine::Sprite>> load =
        AddressableLoadUtil::LoadAsync<Engine::Sprite>(assetLabel, ct, false);
    std::shared_ptr<Engine::Sprite> sprite = co_await load;
    // Both can change during the await: a newer Setup cancels the token, and the view may be gone.
    // Nothing on self is touched before this check.
    if (ct.IsCancellationRequested() || !self) co_return;
    if (Engine::Image* content = self->GetImage(CardImageSlot::Content)) {
        content->SetSprite(std::move(sprite));
        content->SetNativeSize();
    }
    if (self->_categoryIcon) self->_categoryIcon->Setup(categoryNumber);
}

void CardView::SetParent(Engine::Transform* parent, bool worldPositionStays) {
    Engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    rect->SetParent(parent, worldPositionStays);
    rect->SetAsFirstSibling();
    RectStretchUtility::StretchToParent(*rect);
}

void CardView::AddObjectToRoot(Engine::GameObject* extra) {
    if (extra && _root) extra->GetTransform()->SetParent(_root.Get(), false);
}

void CardView::SetPower(int power) {
    _power = power;
    RefreshPower();
}

void CardView::SetAdditivePower(int additivePower) {
    _additivePower = additivePower;
    RefreshPower();
}

// The number drawn is _power alone; _additivePower only picks the colour. With _power 120 and
// _additivePower 20 the face reads 120 in red.
void CardView::RefreshPower() {
    Engine::Text* text = GetText(CardTextSlot::Power);
    if (!text) return;
    text->SetText(fmt::format("{}", _power));
    text->SetColor(_additivePower > 0 ? kBonusPowerColor : kPowerColor);
}

void CardView::SetRank(int rank) {
    // With rank 3 and five objects, indices 0 to 2 are shown and 3 and 4 hidden. Rank 0 or less
    // hides them all.
    for (size_t i = 0; i < _rankObjects.size(); ++i) SetShown(_rankObjects[i], static_cast<int>(i) < rank);
}

void CardView::SetRankScale(float scale) {
    if (_rankRoot) _rankRoot->SetLocalScale({scale, scale, scale});
}

void CardView::SetFocus(bool on) {
    if (Engine::Image* frame = GetImage(CardImageSlot::FocusFrame)) frame->SetEnabled(on);
}

void CardView::SetSellingPriceVisible(bool visible) {
    if (!_sellingPriceObject) return;
    _sellingPriceObject->SetActive(visible);
    // Rebuilt right after the switch, fitters first and the view's own rect last, so that its
    // layout sees their new sizes.
    for (const auto& fitter : _contentSizeFitters)
        if (fitter) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->GetRectTransform());
    if (Engine::RectTransform* own = GetRectTransform()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
}

void CardView::SetKeepVisible(bool visible) {
    SetShown(_keepObject, visible);
}

void CardView::SetLockVisible(bool visible) {
    SetShown(_lockObject, visible);
}

void CardView::SetRareEffectVisible(bool visible) {
    SetShown(_rareCardEffectObject, visible);
}

void CardView::SetDetailButtonVisible(bool visible) {
    if (_cardDetailButton) _cardDetailButton->GetGameObject()->SetActive(visible);
}

void CardView::DestroySelf() {
    if (GetGameObject()) Engine::Object::Destroy(GetGameObject());
}

void CardView::Update() {
    if (!_fitted) FitToWidth();
}

void CardView::FitToWidth() {
    Engine::RectTransform* own = _rectTransform.Get();
    if (!own || !_root) return;
    const float ownWidth = own->GetRect().width;
    // The widths are compared as whole units: 210.9 against 210.2 counts as equal, 209.9 against
    // 210.0 does not.
    const float rootWidth = _root->GetRect().width;
    // Equal widths need no scale yet; the check comes again next frame, for a slot that is resized later.
    if (std::trunc(ownWidth) == std::trunc(rootWidth)) return;
    // Guards the division below. _fitted stays false, so the next Update tries again.
    if (rootWidth <= 0.0f) return;
    // A slot 210 wide over a body 420 wide gives 0.5, applied to all axes to keep the proportions.
    const float s = ownWidth / rootWidth;
    _root->SetLocalScale({s, s, s});
    // Ends the retries from Update, so a later change of the slot's width no longer rescales the
    // body.
    _fitted = true;
    if (OnRootScaleChanged) OnRootScaleChanged(_root->LocalScale());
    // Moves the price object out to be a sibling of the view, keeping its world placement. This
    // follows the scaling, so it keeps the place and size it has on the fitted body.
    if (_sellingPriceObject && own->Parent()) {
        _sellingPriceObject->GetTransform()->SetParent(own->Parent(), true);
        _priceMoved = true;
    }
}

void CardView::OnDestroy() {
    if (_loadCts) _loadCts->Cancel();
    // Once moved, the price object is no longer below this view and would outlive it, so it is
    // destroyed here. One that never moved goes with the view's hierarchy.
    if (_priceMoved && _sellingPriceObject) Engine::Object::Destroy(_sellingPriceObject.Get());
}
