#pragma once

#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A value between MinValue and MaxValue, set by pressing or dragging along its track. The fill rect's anchors
// stretch to the value; the handle's anchors sit at it. The track is the handle's parent rect (or the fill's, or
// the slider's own). With pointer steps, a press or drag picks the step nearest to the finger (the higher of two
// equally near), so a tap beside a step's mark gives that step; values set from code are taken as they are.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other);

    float MinValue() const { return _min; }
    void SetMinValue(float v);
    float MaxValue() const { return _max; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d);

    float Value() const { return _value; }
    // Clamped to the range (and rounded with WholeNumbers); OnValueChanged is raised when the value changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    UiEvent<float>& OnValueChanged() { return _onValueChanged; }
    Observable<float> OnValueChangedAsObservable();

    const std::vector<float>& PointerSteps() const { return _pointerSteps; }
    // The values the pointer can pick, any order; none lets it pick any value of the range.
    void SetPointerSteps(std::vector<float> steps);

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    int AxisIndex() const {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    std::vector<float> _pointerSteps;
    UiEvent<float> _onValueChanged;
};

}  // namespace Engine
