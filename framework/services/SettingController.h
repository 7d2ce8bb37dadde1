#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/Context.h"
#include "framework/services/TextAsset.h"

namespace BrelFramework::Fw {

// The framework's settings screen: rate the game, open support, the master volume, the vibration switch and the
// licence text. Changes reach the prefs store's file at once; a dragged volume slider is saved once, when it is
// let go.
class SettingController : public Engine::Component {
public:
    SettingController() = default;
    SettingController(const SettingController& other);

    // Shows the licence and the current volume and vibration, and binds the widgets to the handlers below.
    void Awake() override;
    void OnDestroy() override;

    // Starts the platform's review flow without waiting for it.
    void OnPressedRate();
    // Opens the support page made from the links settings and the application name.
    void OnPressedSupport();
    // Sets the master volume (which clamps it) and stores the value as given.
    void OnChangedVolume(float value);
    // Sets the haptics switch and stores it.
    void OnPressedVibration(bool on);

    std::shared_ptr<const TextAsset> _licenseSourceText;
    Engine::Ref<Engine::Text> _licenseText;
    Engine::Ref<Engine::Slider> _slider;
    Engine::Ref<Engine::Toggle> _vibrationToggle;
    Engine::Ref<Engine::Button> _rateButton;
    Engine::Ref<Engine::Button> _supportButton;

private:
    void SaveWhenSliderReleased();
    static Engine::Task<void> SaveWhenReleasedAsync(Engine::Ref<SettingController> self,
                                                    Engine::CancellationToken destroyed);
    static Engine::Task<void> ShowVolumeAsync(Engine::Ref<SettingController> self, Engine::CancellationToken destroyed);

    Engine::Ref<Context> _context;
    bool _sliderHeld = false;
    bool _volumeUnsaved = false;
    bool _saveWaiting = false;
};

}  // namespace BrelFramework::Fw
