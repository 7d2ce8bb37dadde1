#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/EntryPoints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleBgView.h"
#include "game/battle/BattleTitleView.h"
#include "game/battle/BeltConveyorView.h"
#include "game/battle/MainCanvasTextKind.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/battle_shared/IMainCanvasHud.h"
#include "game/services/ButtonView.h"

class BattleBgPresenter;

// The battle screen's root: hands out its anchors, forwards the HUD buttons' taps to the battle's callbacks and
// writes the title, the belt's pace and the information texts.
class MainCanvas : public Engine::Component, public IMainCanvas, public IMainCanvasHud, public Engine::IInjectable {
public:
    static constexpr const char* kInterstitialTimeFormat = "Ad in {}s";
    // The clear count, the clear count that brings the next rare card, and how many waves each block of one rare
    // card spans (its word in its plural form).
    static constexpr const char* kWaveClearCountFormat =
        "Waves cleared: {}\nNext rare card at {} cleared \u00B7 1 every {}";
    static constexpr const char* kOneWave = "wave";
    static constexpr const char* kWavesFormat = "{} waves";

    MainCanvas() = default;
    MainCanvas(const MainCanvas& other) = default;

    // ---- scene data
    // Indexed by LocatorKind.
    void SetLocators(std::vector<Engine::Ref<Engine::RectTransform>> locators) { _locators = std::move(locators); }
    void SetBattleTitleView(BattleTitleView* view) { _battleTitle = view; }
    void SetBeltConveyor(BeltConveyorView* view) { _beltConveyor = view; }
    void SetDeckButton(Engine::Button* button) { _deckButton = button; }
    void SetTimeRoot(Engine::GameObject* root) { _timeRoot = root; }
    // Indexed by MainCanvasTextKind.
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    void SetBattleBgView(BattleBgView* view) { _battleBgView = view; }
    void SetMenuButtonListObject(Engine::GameObject* object) { _menuButtonListObject = object; }
    void SetMenuButtons(ButtonView* levelUp, ButtonView* cardBook, ButtonView* bossChallenge,
                        ButtonView* config) override;
    // Where the battle menus' HUD widgets go: the speed toggle in the controls row, the wave gauge in the HUD bar.
    void SetBattleSpeedSlot(Engine::RectTransform* slot) { _battleSpeedSlot = slot; }
    void SetWaveProgressSlot(Engine::RectTransform* slot) { _waveProgressSlot = slot; }
    Engine::RectTransform* BattleSpeedSlot() const override { return _battleSpeedSlot.Get(); }
    Engine::RectTransform* WaveProgressSlot() const override { return _waveProgressSlot.Get(); }
    // Where the scene's popups go: over the whole screen in its own space, drawn over everything of the battle
    // (field, HUD, boss gauge and banners, the world's particles).
    void SetPopupLayer(Engine::RectTransform* layer) { _popupLayer = layer; }
    Engine::RectTransform* PopupLayer() const { return _popupLayer.Get(); }

    BattleBgView* GetBattleBgView() const { return _battleBgView.Get(); }
    Engine::Button* DeckButton() const { return _deckButton.Get(); }
    ButtonView* LevelUpMenuButtonView() const override { return _levelUpMenuButtonView.Get(); }
    ButtonView* CardBookButtonView() const override { return _cardBookButtonView.Get(); }
    ButtonView* BossChallengeButtonView() const override { return _bossChallengeButtonView.Get(); }
    ButtonView* ConfigButtonView() const override { return _configButtonView.Get(); }
    Engine::GameObject* MenuButtonListObject() const { return _menuButtonListObject.Get(); }
    Engine::Text* TextOf(MainCanvasTextKind kind) const;

    // ---- IMainCanvas
    Engine::Task<void> SetupAsync(std::function<void()> onClickedDeckButton,
                                  std::function<void()> onClickedLevelUpMenuButton,
                                  std::function<void()> onClickedCardBookButton,
                                  std::function<void()> onClickedBossChallengeButton,
                                  std::function<void()> onClickedConfigButton) override;
    Engine::RectTransform* GetLocator(LocatorKind kind) const override;
    void SetBattleTitle(const std::string& title) override;
    void SetBeltConveyorScrollTime(float laneMoveTime) override;
    void SetInterstitialTime(int seconds) override;
    // Writes the text only when one of its three numbers changed: the battle calls this every frame.
    void SetWaveClearCount(int waveClearCount, int rareCardPickupWave) override;

    // The container's field injection: the background presenter comes to life with the canvas.
    void Inject(Engine::IObjectResolver& resolver) override;

    void Start() override;

private:
    static void Call(const std::function<void()>& callback) {
        if (callback) callback();
    }

    std::vector<Engine::Ref<Engine::RectTransform>> _locators;
    Engine::Ref<BattleTitleView> _battleTitle;
    Engine::Ref<BeltConveyorView> _beltConveyor;
    Engine::Ref<Engine::Button> _deckButton;
    Engine::Ref<Engine::GameObject> _timeRoot;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    Engine::Ref<BattleBgView> _battleBgView;
    Engine::Ref<Engine::GameObject> _menuButtonListObject;
    Engine::Ref<ButtonView> _levelUpMenuButtonView;
    Engine::Ref<ButtonView> _cardBookButtonView;
    Engine::Ref<ButtonView> _bossChallengeButtonView;
    Engine::Ref<ButtonView> _configButtonView;
    Engine::Ref<Engine::RectTransform> _battleSpeedSlot;
    Engine::Ref<Engine::RectTransform> _waveProgressSlot;
    Engine::Ref<Engine::RectTransform> _popupLayer;

    std::function<void()> _onClickedDeckButton;
    std::function<void()> _onClickedLevelUpMenuButton;
    std::function<void()> _onClickedCardBookButton;
    std::function<void()> _onClickedBossChallengeButton;
    std::function<void()> _onClickedConfigButton;
    std::shared_ptr<BattleBgPresenter> _battleBgPresenter;
    // The three numbers last written to the wave-clear text.
    std::optional<std::array<int, 3>> _waveClearWritten;
};
