#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

// A finger image that screen templates may carry. This game shows no finger: the marker removes itself, with
// everything under it, the first time it wakes.
class FingerView : public Engine::Component {
public:
    FingerView() = default;
    FingerView(const FingerView& other) = default;

    void SetFingerTransform(Engine::RectTransform* finger) { _fingerTransform = finger; }

    void Awake() override;

private:
    Engine::Ref<Engine::RectTransform> _fingerTransform;
};
