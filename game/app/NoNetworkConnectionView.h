#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The no-network overlay: its root object is active while shown. It starts hidden and tells whoever listens when
// the application comes back from the background.
class NoNetworkConnectionView : public Engine::Component {
public:
    NoNetworkConnectionView() = default;
    // A copy (of the overlay's template) keeps its root and has no listeners.
    NoNetworkConnectionView(const NoNetworkConnectionView& other) : Component(other), _root(other._root) {}

    void Show();
    void Hide();

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Called when the application resumes (never when it pauses).
    Engine::Event<> OnApplicationResume;

    Engine::Ref<Engine::GameObject> _root;
};
