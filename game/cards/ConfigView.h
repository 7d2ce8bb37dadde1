#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"
#include "game/services/SoundKind.h"

// Indexes of the popup's fixed texts.
enum class ConfigTextKind : int {
    Title = 0,
    Bgm = 1,
    Se = 2,
};

// The settings popup: a music and an effects slider of four steps each. While a finger drags, the sound follows
// the step under the thumb; on release the thumb snaps to it and the step is handed on to be kept.
class ConfigView : public Engine::Component {
public:
    using VolumeCallback = std::function<void(SoundKind, float)>;

    ConfigView() = default;
    // A copy (of the popup's template) keeps its references and has no callbacks.
    ConfigView(const ConfigView& other)
        : Component(other),
          _bgmVolumeSlider(other._bgmVolumeSlider),
          _seVolumeSlider(other._seVolumeSlider),
          _bgmVolumeGaugeImage(other._bgmVolumeGaugeImage),
          _seVolumeGaugeImage(other._seVolumeGaugeImage),
          _closeButton(other._closeButton),
          _texts(other._texts) {}

    // Entries of the game's text table.
    static constexpr const char* kTitleEntry = "Config_Title";
    static constexpr const char* kBgmEntry = "Config_Bgm";
    static constexpr const char* kSeEntry = "Config_Se";

    void SetSliders(Engine::Slider* bgm, Engine::Slider* se) {
        _bgmVolumeSlider = bgm;
        _seVolumeSlider = se;
    }
    void SetGaugeImages(Engine::Image* bgm, Engine::Image* se) {
        _bgmVolumeGaugeImage = bgm;
        _seVolumeGaugeImage = se;
    }
    void SetCloseButton(ButtonView* button) { _closeButton = button; }
    // Indexed by ConfigTextKind.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    Engine::Text* TextOf(ConfigTextKind kind) const {
        const auto i = static_cast<size_t>(kind);
        return i < _texts.size() ? _texts[i].Get() : nullptr;
    }
    Engine::Slider* BgmVolumeSlider() const { return _bgmVolumeSlider.Get(); }
    Engine::Slider* SeVolumeSlider() const { return _seVolumeSlider.Get(); }
    Engine::Image* BgmVolumeGaugeImage() const { return _bgmVolumeGaugeImage.Get(); }
    Engine::Image* SeVolumeGaugeImage() const { return _seVolumeGaugeImage.Get(); }
    ButtonView* CloseButton() const { return _closeButton.Get(); }

    // Off, one third, two thirds or full: any position above 0 sounds, only 0 mutes.
    static float VolumeStep(float v);

    void Setup(VolumeCallback onVolumeChanged, std::function<void()> onClose, float bgmVolume, float seVolume);
    void Show();
    void Hide();

    // The finger left a slider: the thumb snaps to its step, which is handed on.
    void CommitSlider(SoundKind kind, Engine::Slider* slider);

    void Start() override;

private:
    void BindSlider(Engine::Slider* slider, SoundKind kind);
    void OnBgmSliderChanged(float v);
    void OnSeSliderChanged(float v);
    static void SetFill(const Engine::Ref<Engine::Image>& image, float volume);
    static void SetMasterVolume(SoundKind kind, float volume);

    Engine::Ref<Engine::Slider> _bgmVolumeSlider;
    Engine::Ref<Engine::Slider> _seVolumeSlider;
    Engine::Ref<Engine::Image> _bgmVolumeGaugeImage;
    Engine::Ref<Engine::Image> _seVolumeGaugeImage;
    Engine::Ref<ButtonView> _closeButton;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    VolumeCallback _onVolumeChanged;
    std::function<void()> _onClose;
};
