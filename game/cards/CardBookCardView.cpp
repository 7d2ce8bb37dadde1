/*
 * Draws one cell: which side of the card is up, how far the gauge has slid and what the experience
 * text says. Experience goes into a counter as thousandths of a point, and each value the counter
 * reports redraws both gauge and text. Setup has to run first, as it measures the width by which
 * the gauge is moved.
 */
#include "game/cards/CardBookCardView.h"

#include <fmt/format.h>

#include <climits>

#include "engine/core/Quaternion.h"
#include "engine/reactive/AddTo.h"
#include "game/services/GameTimeScale.h"
#include "game/services/LocalPositionUtility.h"
#include "game/services/ParticleController.h"

namespace {

// The counter's unit is a thousandth of a point; a huge experience stops at the largest count.
int ToCount(int exp) {
    // Widened before multiplying: 2,147,484 points make 2,147,484,000, which is past INT_MAX and
    // is cut to 2,147,483,647.
    const long long count = static_cast<long long>(exp) * 1000;
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

}  // namespace

CardBookCardView::CardBookCardView() {
    _expCounter.AddValueChanged([this](int value) { OnExpCountChanged(value); });
}

// The copy counts for itself, from zero.
CardBookCardView::CardBookCardView(const CardBookCardView& other)
    : Component(other),
      _cardRootTransform(other._cardRootTransform),
      _gaugeTransform(other._gaugeTransform),
      _expText(other._expText),
      _cardButton(other._cardButton),
      _cardRankUpObject(other._cardRankUpObject),
      _rankUpParticle(other._rankUpParticle) {
    // The handler captures this, so the copy registers its own. The click handler, gauge width and
    // maximum are not copied either; Setup and SetExpMax supply them.
    _expCounter.AddValueChanged([this](int value) { OnExpCountChanged(value); });
}

void CardBookCardView::SetRankUpParticle(ParticleController* particle) {
    _rankUpParticle = particle;
}

ParticleController* CardBookCardView::RankUpParticle() const {
    return _rankUpParticle.Get();
}

void CardBookCardView::Awake() {
    _rectTransform = GetRectTransform();
    // _onClick is read at the moment of the click, so Setup may come before or after this.
    if (Engine::Button* button = _cardButton.Get())
        Engine::AddTo(button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { OnCardButtonClicked(); }),
                      this);
}

void CardBookCardView::Update() {
    // An animated SetExp only sets the target; these ticks carry the count there.
    _expCounter.Tick(GameTimeScale::GetDeltaTime());
}

void CardBookCardView::Setup(Engine::Vector3 scale, std::function<void()> onClick) {
    GetTransform()->SetLocalScale(scale);
    if (Engine::RectTransform* root = _cardRootTransform.Get()) root->SetLocalRotation(Engine::Quaternion::Identity());
    // One unit wider than the gauge, so an empty gauge moves completely out of its place.
    if (Engine::RectTransform* gauge = _gaugeTransform.Get()) _gaugeWidth = gauge->GetRect().width + 1.0f;
    _onClick = std::move(onClick);
}

void CardBookCardView::Show(bool front) {
    if (Engine::RectTransform* root = _cardRootTransform.Get())
        root->SetRotation(Engine::Quaternion::Euler({0.0f, front ? 0.0f : 180.0f, 0.0f}));
    if (Engine::GameObject* rankUp = _cardRankUpObject.Get()) rankUp->SetActive(false);
    GetGameObject()->SetActive(true);
}

void CardBookCardView::Hide() {
    GetGameObject()->SetActive(false);
}

void CardBookCardView::SetExp(int exp, bool animate) {
    _expCounter.SetTarget(ToCount(exp));
    if (!animate) _expCounter.JumpToTarget();
}

void CardBookCardView::SetExpMax(int expMax) {
    // The new maximum shows when the counter next reports a value.
    _expMax = expMax;
}

void CardBookCardView::RankUp() {
    if (ParticleController* particle = _rankUpParticle.Get()) particle->Play(true, 0.0f, false, nullptr);
    if (Engine::GameObject* rankUp = _cardRankUpObject.Get()) {
        // The object stays active after a rank-up, so it is switched off first to make the next
        // one a fresh activation.
        rankUp->SetActive(false);
        rankUp->SetActive(true);
    }
}

void CardBookCardView::SetParent(Engine::Transform* parent, bool worldPositionStays) {
    GetTransform()->SetParent(parent, worldPositionStays);
}

void CardBookCardView::OnCardButtonClicked() {
    if (_onClick) _onClick();
}

void CardBookCardView::OnExpCountChanged(int value) {
    Engine::RectTransform* gauge = _gaugeTransform.Get();
    Engine::Text* text = _expText.Get();
    // A negative maximum means there is no further rank: the gauge sits at 0, which is full.
    if (_expMax < 0) {
        if (text) text->SetText(kTopRankLabel);
        if (gauge) LocalPositionUtility::SetLocalX(*gauge, 0.0f);
        return;
    }
    // In float: the thousandths of a large amount would not fit an int, and an amount of 0 would divide by zero
    // (it reads as a full gauge).
    const float full = static_cast<float>(_expMax) * 1000.0f;
    const float ratio = full > 0.0f ? static_cast<float>(value) / full : 1.0f;
    // With a maximum of 10, a count of 1500 and a width of 101, the ratio is 0.15, x is -85.85 and
    // the text reads 1/10.
    if (gauge) LocalPositionUtility::SetLocalX(*gauge, (1.0f - ratio) * -_gaugeWidth);
    if (text) text->SetText(fmt::format(kExpFormat, value / 1000, _expMax));
}
