/*
 * Keeps one number within a range and shows it by moving the anchors of two rects. A press or drag
 * becomes a fraction along the track, then a value, then the nearest pointer step if there are
 * any, and ends in Set like a value given from code. Set clamps, stores and redraws before it
 * raises the event, so a listener reads the new state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiEventStream.h"

namespace Engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      _min(other._min),
      _max(other._max),
      _wholeNumbers(other._wholeNumbers),
      _value(other._value),
      _direction(other._direction),
      _fillRect(other._fillRect),
      _handleRect(other._handleRect),
      _pointerSteps(other._pointerSteps) {}

Observable<float> Slider::OnValueChangedAsObservable() {
    return UiEventStream<float>(this, &Slider::OnValueChanged);
}

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    // Needed even when Set finds the value unchanged, since its place in the range moved: 5 in 0
    // to 10 sits at 0.5, but at about 0.17 once the minimum is 4.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetPointerSteps(std::vector<float> steps) {
    // A NaN would break the ordering that sort relies on, and the sorted order is what lets ties
    // go to the higher step.
    std::erase_if(steps, [](float v) { return !std::isfinite(v); });
    std::sort(steps.begin(), steps.end());
    _pointerSteps = std::move(steps);
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // NaN differs from everything, itself included, so Set would take it for a change on each
    // call.
    if (std::isnan(v)) v = _min;
    // The limits may be given in reverse: 10 and 0 still clamp to 0 to 10.
    const float lo = std::min(_min, _max);
    const float hi = std::max(_min, _max);
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool sendCallback) {
    v = ClampValue(v);
    // This also ends the recursion when a listener sets the same value again.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (sendCallback) _onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    if (Mathf::Approximately(_min, _max)) return 0.0f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(_min, _max, v));
}

void Slider::UpdateVisuals() {
    const int axis = AxisIndex();
    const float n = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 amin = fill->AnchorMin();
        Vector2 amax = fill->AnchorMax();
        float& lo = axis == 0 ? amin.x : amin.y;
        float& hi = axis == 0 ? amax.x : amax.y;
        if (Reversed()) {
            // At 0.3 a reversed fill spans 0.7 to 1, growing from the far end. The other axis is
            // written back as it was read.
            lo = 1.0f - n;
            hi = 1.0f;
        } else {
            lo = 0.0f;
            hi = n;
        }
        fill->SetAnchorMin(amin);
        fill->SetAnchorMax(amax);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 amin = handle->AnchorMin();
        Vector2 amax = handle->AnchorMax();
        const float at = Reversed() ? 1.0f - n : n;
        (axis == 0 ? amin.x : amin.y) = at;
        (axis == 0 ? amax.x : amax.y) = at;
        handle->SetAnchorMin(amin);
        handle->SetAnchorMax(amax);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    const RectTransform* track = nullptr;
    // Anchors are fractions of the parent's rect, so measuring the pointer in that same rect puts
    // the handle under it.
    if (const RectTransform* h = _handleRect.Get(); h && h->Parent() && h->Parent()->IsRect())
        track = static_cast<const RectTransform*>(h->Parent());
    else if (const RectTransform* f = _fillRect.Get(); f && f->Parent() && f->Parent()->IsRect())
        track = static_cast<const RectTransform*>(f->Parent());
    else
        track = GetRectTransform();
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position,
                                                                  eventData.pressEventCamera.Get(), local))
        return;
    const Rect r = track->GetRect();
    const int axis = AxisIndex();
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Subtracting the rect's origin measures from its left or bottom edge. With x at -100, a width
    // of 200 and a local x of 50, t is 0.75, or 0.25 of the range when reversed.
    float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / length;
    t = Mathf::Clamp01(t);
    const float value = Mathf::Lerp(_min, _max, Reversed() ? 1.0f - t : t);
    if (_pointerSteps.empty()) {
        SetValue(value);
        return;
    }
    // Sorted: on a tie the later, higher step wins.
    float best = _pointerSteps.front();
    // With steps 0, 5 and 10 and a value of 2.5, both 0 and 5 are 2.5 away and 5 is kept.
    for (const float step : _pointerSteps)
        if (std::abs(step - value) <= std::abs(best - value)) best = step;
    SetValue(best);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

}  // namespace Engine
