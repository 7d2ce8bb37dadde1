#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The full-screen fade around scene changes: FadeIn covers the screen, FadeOut uncovers it, each over 0.5 s of
// scaled time (a paused game holds the fade). The fade object is shown or hidden only when a fade ends, by the
// alpha it ended at.
class FadeController : public Engine::Component {
public:
    static constexpr float kDuration = 0.5f;

    FadeController() = default;
    FadeController(const FadeController& other) = default;

    void SetImage(Engine::Image* image) { _image = image; }

    // Cancelling ends the task with OperationCanceledException, leaves the image at the last alpha written and
    // IsRunning true.
    Engine::Task<void> FadeIn(Engine::CancellationToken ct);
    Engine::Task<void> FadeOut(Engine::CancellationToken ct);
    bool IsRunning() const { return _isRunning; }
    float CurrentAlpha() const { return _currentAlpha; }
    void SetActive(bool active);

private:
    static Engine::Task<void> Run(Engine::Ref<FadeController> self, float target, Engine::CancellationToken ct);
    static Engine::Task<void> FadeAsync(Engine::Ref<FadeController> self, float sAlpha, float eAlpha,
                                        Engine::CancellationToken ct);
    void SetAlpha(float alpha);

    Engine::Ref<Engine::Image> _image;
    float _currentAlpha = 1.0f;
    bool _isRunning = false;
};
