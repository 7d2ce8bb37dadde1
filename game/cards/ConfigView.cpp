/*
 * Turns slider movement into volume steps and applies them to the gauges and the sound manager.
 * Setup must run after the sliders, gauges and button have been set, because it binds to them.
 * From then on a value change is heard at once through the slider listeners, while the callback
 * that stores a volume runs only from CommitSlider, when the pointer goes up. Music and ambient
 * sound share one slider.
 */
#include "game/cards/ConfigView.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiEventStream.h"
#include "game/app/ApplicationManager.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundManager.h"
#include "game/services/UiTextTable.h"

// Rounds up to the next step: 0.1 gives 0.33 and 0.5 gives 0.67. The comparisons are strict, so a
// value already on a step stays there and snapping twice changes nothing.
float ConfigView::VolumeStep(float v) {
    if (v > 0.67f) return 1.0f;
    if (v > 0.33f) return 0.67f;
    if (v > 0.0f) return 0.33f;
    return 0.0f;
}

void ConfigView::Setup(VolumeCallback onVolumeChanged, std::function<void()> onClose, float bgmVolume, float seVolume) {
    _onVolumeChanged = std::move(onVolumeChanged);
    _onClose = std::move(onClose);
    BindSlider(_bgmVolumeSlider.Get(), SoundKind::BGM);
    BindSlider(_seVolumeSlider.Get(), SoundKind::SE);
    if (ButtonView* close = _closeButton.Get())
        Engine::AddTo(Engine::UiEventStream<Engine::Unit>(close, &ButtonView::onClick).Subscribe([this](const auto&) {
            if (_onClose) _onClose();
        }),
                      this);
    // The stored values as they are: a value between steps becomes a step only when a finger lifts off.
    if (Engine::Slider* s = _bgmVolumeSlider.Get()) s->SetValue(bgmVolume);
    // Set directly after the slider, so the gauge shows the stored value itself: a stored 0.5
    // leaves half covered, where the change listener would have used 0.67.
    SetFill(_bgmVolumeGaugeImage, bgmVolume);
    if (Engine::Slider* s = _seVolumeSlider.Get()) s->SetValue(seVolume);
    SetFill(_seVolumeGaugeImage, seVolume);
    SetMasterVolume(SoundKind::BGM, bgmVolume);
    SetMasterVolume(SoundKind::Env, bgmVolume);
    SetMasterVolume(SoundKind::SE, seVolume);
    // Comes last: the popup stays hidden until the model asks for Show, yet the stored volumes are
    // already in force.
    GetGameObject()->SetActive(false);
}

void ConfigView::Show() {
    GetGameObject()->SetActive(true);
}

void ConfigView::Hide() {
    GetGameObject()->SetActive(false);
}

// Binds two paths: value changes drive gauge and sound while dragging, and the pointer's release
// commits. The slider is held by Ref, so a release after it is gone reaches CommitSlider as null
// and does nothing.
void ConfigView::BindSlider(Engine::Slider* slider, SoundKind kind) {
    if (!slider) return;
    Engine::Ref<Engine::Slider> ref = slider;
    Engine::EventTrigger::GetOrAdd(slider->GetGameObject())
        ->AddEntry(Engine::EventTriggerType::PointerUp,
                   [this, kind, ref](Engine::PointerEventData&) { CommitSlider(kind, ref.Get()); });
    if (kind == SoundKind::BGM)
        slider->OnValueChanged().AddListener([this](float v) { OnBgmSliderChanged(v); });
    else
        slider->OnValueChanged().AddListener([this](float v) { OnSeSliderChanged(v); });
}

void ConfigView::OnBgmSliderChanged(float v) {
    const float s = VolumeStep(v);
    SetFill(_bgmVolumeGaugeImage, s);
    SetMasterVolume(SoundKind::BGM, s);
    SetMasterVolume(SoundKind::Env, s);
}

void ConfigView::OnSeSliderChanged(float v) {
    const float s = VolumeStep(v);
    SetFill(_seVolumeGaugeImage, s);
    SetMasterVolume(SoundKind::SE, s);
}

// Reads the value before moving the thumb, so the thumb and the callback get the same step.
void ConfigView::CommitSlider(SoundKind kind, Engine::Slider* slider) {
    if (!slider) return;
    const float s = VolumeStep(slider->Value());
    slider->SetValue(s);
    if (_onVolumeChanged) _onVolumeChanged(kind, s);
}

void ConfigView::SetFill(const Engine::Ref<Engine::Image>& image, float volume) {
    // The gauge covers what is not sounding.
    if (Engine::Image* i = image.Get()) i->SetFillAmount(1.0f - volume);
}

// Does nothing while there is no application manager or sound manager.
void ConfigView::SetMasterVolume(SoundKind kind, float volume) {
    ApplicationManager* app = ApplicationManager::Instance();
    if (::SoundManager* sound = app ? app->SoundManager() : nullptr) sound->SetMasterVolume(kind, volume);
}

void ConfigView::Start() {
    const std::pair<ConfigTextKind, const char*> entries[] = {
        {ConfigTextKind::Title, kTitleEntry}, {ConfigTextKind::Bgm, kBgmEntry}, {ConfigTextKind::Se, kSeEntry}};
    for (const auto& [kind, entry] : entries) {
        if (Engine::Text* text = TextOf(kind)) text->SetText(LocalizedText::Get(UiTextTable::TableName, entry));
    }
    if (ButtonView* close = _closeButton.Get()) close->SetButtonText(0, UiTextTable::GetText(UiTextKey::Close));
}
