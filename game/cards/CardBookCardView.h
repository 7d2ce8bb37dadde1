/*
 * Declares the cell's component. Scene references come in through the setters, then Setup gives
 * the scale and the tap handler, and after that the presenter calls Show, Hide, SetExp, SetExpMax
 * and RankUp as the card changes. The references are Refs that may be unset, and the drawing code
 * skips those that are null.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/NumberCountAnimator.h"

class ParticleController;

// One cell of the card book: the card face (turned over for a card not yet obtained), the experience gauge with
// its text under it, and the rank-up effects. The gauge counts in thousandths of a point, so a gain slides.
class CardBookCardView : public Engine::Component {
public:
    static constexpr float kExpCountSeconds = 0.3f;
    static constexpr const char* kTopRankLabel = "MAX";
    // Whole points reached over points needed, such as 1/10.
    static constexpr const char* kExpFormat = "{}/{}";

    CardBookCardView();
    CardBookCardView(const CardBookCardView& other);

    // Scene data.
    void SetCardRootTransform(Engine::RectTransform* root) { _cardRootTransform = root; }
    void SetGaugeTransform(Engine::RectTransform* gauge) { _gaugeTransform = gauge; }
    void SetExpText(Engine::Text* text) { _expText = text; }
    void SetCardButton(Engine::Button* button) { _cardButton = button; }
    void SetCardRankUpObject(Engine::GameObject* object) { _cardRankUpObject = object; }
    // ParticleController is only declared in this header, so its two accessors are defined in the
    // .cpp.
    void SetRankUpParticle(ParticleController* particle);
    Engine::RectTransform* CardRootTransform() const { return _cardRootTransform.Get(); }
    Engine::RectTransform* GaugeTransform() const { return _gaugeTransform.Get(); }
    Engine::Text* ExpText() const { return _expText.Get(); }
    Engine::Button* CardButton() const { return _cardButton.Get(); }
    Engine::GameObject* CardRankUpObject() const { return _cardRankUpObject.Get(); }
    ParticleController* RankUpParticle() const;
    int ExpMax() const { return _expMax; }
    const NumberCountAnimator& ExpCounter() const { return _expCounter; }

    // Measures the gauge, so it must be called before the first experience is shown.
    void Setup(Engine::Vector3 scale, std::function<void()> onClick);
    void Show(bool front);
    void Hide();
    // Takes whole points; without animate the counter goes straight to the value.
    void SetExp(int exp, bool animate);
    void SetExpMax(int expMax);
    void RankUp();
    void SetParent(Engine::Transform* parent, bool worldPositionStays);

    void Awake() override;
    void Update() override;

private:
    void OnCardButtonClicked();
    void OnExpCountChanged(int value);

    Engine::Ref<Engine::RectTransform> _cardRootTransform;
    Engine::Ref<Engine::RectTransform> _gaugeTransform;
    Engine::Ref<Engine::Text> _expText;
    Engine::Ref<Engine::Button> _cardButton;
    Engine::Ref<Engine::GameObject> _cardRankUpObject;
    Engine::Ref<ParticleController> _rankUpParticle;

    Engine::Ref<Engine::RectTransform> _rectTransform;
    // Distance from an empty gauge to a full one; 0 until Setup runs.
    float _gaugeWidth = 0.0f;
    std::function<void()> _onClick;
    NumberCountAnimator _expCounter{kExpCountSeconds};
    // Points needed for the next rank: negative at the top rank, while 0 reads as a full gauge.
    int _expMax = 0;
};
