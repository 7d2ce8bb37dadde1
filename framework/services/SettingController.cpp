/*
 * Binds the settings widgets to the audio manager, the haptics switch, the links and the prefs
 * store. Awake fills the widgets and adds the listeners, while the volume follows later, once
 * ShowVolumeAsync has a context. Volume changes are applied at once but saved through a small
 * state machine of three flags: _sliderHeld, _volumeUnsaved and _saveWaiting.
 * SaveWhenReleasedAsync and OnDestroy share _volumeUnsaved, so whichever comes first does the
 * save.
 */
#include "framework/services/SettingController.h"

#include <exception>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/Context.h"
#include "framework/core/PlatformService.h"
#include "framework/core/PrefsKeys.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/ProjectSettings.h"
#include "framework/services/FrameworkLinks.h"

namespace BrelFramework::Fw {

// Copies the widget links only. The context and the three flags start at their defaults, so a copy
// never begins with a held slider or a pending save. A new public field has to be added to this
// list by hand.
SettingController::SettingController(const SettingController& other)
    : Component(other),
      _licenseSourceText(other._licenseSourceText),
      _licenseText(other._licenseText),
      _slider(other._slider),
      _vibrationToggle(other._vibrationToggle),
      _rateButton(other._rateButton),
      _supportButton(other._supportButton) {}

void SettingController::Awake() {
    if (Engine::Text* label = _licenseText.Get()) label->SetText(_licenseSourceText ? _licenseSourceText->text : "");
    // Each listener captures this Ref and resolves it when called, so an event that comes after
    // the controller is gone does nothing.
    Engine::Ref<SettingController> self = this;
    if (Engine::Slider* slider = _slider.Get()) {
        slider->OnValueChanged().AddListener([self](float value) {
            if (SettingController* c = self.Get()) c->OnChangedVolume(value);
        });
        // The trigger sits on the slider's own object and only tracks whether the pointer is down;
        // the values come through OnValueChanged.
        Engine::EventTrigger* trigger = Engine::EventTrigger::GetOrAdd(slider->GetGameObject());
        trigger->AddEntry(Engine::EventTriggerType::PointerDown, [self](Engine::PointerEventData&) {
            if (SettingController* c = self.Get()) c->_sliderHeld = true;
        });
        trigger->AddEntry(Engine::EventTriggerType::PointerUp, [self](Engine::PointerEventData&) {
            if (SettingController* c = self.Get()) c->_sliderHeld = false;
        });
    }
    if (Engine::Toggle* toggle = _vibrationToggle.Get()) {
        // The switch shows the stored state; the handler runs for the player's flips only.
        try {
            toggle->SetIsOnWithoutNotify(PlatformService::Haptics().Enabled());
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("The vibration switch cannot be read: ") + e.what(), this);
        }
        // Added after the stored state is shown, and even when reading that state threw, so the
        // switch still works then.
        toggle->OnValueChanged().AddListener([self](bool on) {
            if (SettingController* c = self.Get()) c->OnPressedVibration(on);
        });
    }
    if (Engine::Button* rate = _rateButton.Get())
        rate->OnClick().AddListener([self] {
            if (SettingController* c = self.Get()) c->OnPressedRate();
        });
    if (Engine::Button* support = _supportButton.Get())
        support->OnClick().AddListener([self] {
            if (SettingController* c = self.Get()) c->OnPressedSupport();
        });
    ShowVolumeAsync(self, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> SettingController::ShowVolumeAsync(Engine::Ref<SettingController> self,
                                                      Engine::CancellationToken destroyed) {
    Context* context = co_await Context::GetContextAsync();
    SettingController* controller = self.Get();
    // Both the controller and the token are checked, because the screen may have been closed while
    // the context was awaited.
    if (!controller || destroyed.IsCancellationRequested()) co_return;
    controller->_context = context;
    AudioManagerBase* audio = context->GetManager<AudioManagerBase>();
    if (!audio) {
        Engine::Log::Error("The settings screen has no audio manager", controller);
        co_return;
    }
    // Shown, not stored: the value is the stored one already.
    if (Engine::Slider* slider = controller->_slider.Get()) slider->SetValueWithoutNotify(audio->MasterVolume());
}

void SettingController::OnDestroy() {
    // A screen closed in the middle of a drag still has its last volume unsaved. Clearing the flag
    // first keeps the waiting coroutine from saving again.
    if (_volumeUnsaved) {
        _volumeUnsaved = false;
        PrefsStore::Save();
    }
}

void SettingController::OnPressedRate() {
    PlatformService::RequestReviewAsync({}).Forget();
}

void SettingController::OnPressedSupport() {
    auto settings = ProjectSettings::Instance();
    if (!settings) return;
    FrameworkLinks::Open(
        FrameworkLinks::SupportUrl(FrameworkLinks::Load().supportUrlFormat, settings->applicationName));
}

void SettingController::OnChangedVolume(float value) {
    Context* context = _context.Get();
    // _context is empty until ShowVolumeAsync has finished, so an early change asks for the
    // current context instead.
    if (!context) context = Context::Instance();
    AudioManagerBase* audio = context ? context->GetManager<AudioManagerBase>() : nullptr;
    // Without an audio manager the value is not stored either, so the prefs keep the last volume
    // that was applied.
    if (!audio) {
        Engine::Log::Error("The volume cannot change: there is no audio manager", this);
        return;
    }
    audio->SetMasterVolume(value);
    PrefsStore::SetFloat(PrefsKeys::MasterVolume, value);
    SaveWhenSliderReleased();
}

void SettingController::OnPressedVibration(bool on) {
    PlatformService::Haptics().SetEnabled(on);
    PrefsStore::SetBool(PrefsKeys::HapticsEnabled, on);
    // A flip is a single event, so it is saved directly, without the wait that the slider needs.
    PrefsStore::Save();
}

void SettingController::SaveWhenSliderReleased() {
    // Set before the early return, so a change that arrives during a wait is covered by that wait.
    // A drag that sends 30 values calls this 30 times: the first call starts the coroutine, the
    // other 29 return at the next line, and one save follows.
    _volumeUnsaved = true;
    if (_saveWaiting) return;
    _saveWaiting = true;
    SaveWhenReleasedAsync(this, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> SettingController::SaveWhenReleasedAsync(Engine::Ref<SettingController> self,
                                                            Engine::CancellationToken destroyed) {
    // A drag sends a value each frame: one save once the slider is let go (the poll comes a frame later at the
    // earliest, so changes made by code in one frame are saved together). The token ends the wait before the
    // controller is gone, and OnDestroy saves what is left.
    auto released = Engine::Async::WaitUntil(
        [self] {
            const SettingController* c = self.Get();
            // A vanished controller also ends the wait, otherwise the condition could never become
            // true.
            return !c || !c->_sliderHeld;
        },
        destroyed);
    co_await released;
    SettingController* controller = self.Get();
    if (!controller) co_return;
    // Reset before saving and whether or not a save is due; if it stayed true, later volume
    // changes would never start another wait.
    controller->_saveWaiting = false;
    if (controller->_volumeUnsaved) {
        controller->_volumeUnsaved = false;
        PrefsStore::Save();
    }
}

}  // namespace BrelFramework::Fw
